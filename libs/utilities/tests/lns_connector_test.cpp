/*
 * Tests the connector that opens the chain of references a plug-in session holds, from the object
 * server down to one LonMark object named by a backslash path, and closes that chain again. SetUp
 * builds the local network "Demo" from a text description. The fixture's Open helper splits the
 * path, then calls OpenObjectServer, OpenNetwork, FindSubsystem, FindDevice and FindLonMarkObject
 * in that order, each step taking references the previous one returned. In the remote modes the
 * connector opens the database server named by the connection string that SetServer writes to the
 * registry, and it reports why an open failed through LastFailure. The RegisterCommand tests check
 * where a registration lands for each scope, and when a missing template is imported from its
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "libs/utilities/LnsConnector.h"
#include "libs/utilities/LnsPathParser.h"
#include "platform/lns/description.h"
#include "platform/lns/tests/backend_fixture.h"
#include "platform/lns/tests/small_xif.h"
#include "platform/pgstore/server_address.h"
#include "platform/registry/registry.h"
#include "platform/testing/temp_home.h"

namespace {

// One system with two nested subsystems and two templates of differing program ids. Only Sensor
// declares an object at index 1, and both devices sit in Building.Floor1, so the outer Building
// holds no device of its own.
constexpr const char* kNetwork =
    "subsystem Building\n"
    "subsystem Building.Floor1\n"
    "template Sensor program=90000C5001020304\n"
    "object Node index=0\n"
    "object \"Occupancy Sensor\" index=1\n"
    "template Other program=90000C50FF000001\n"
    "object Thing\n"
    "device \"Occ 1\" template=Sensor subsystem=Building.Floor1\n"
    "device \"Other 1\" template=Other subsystem=Building.Floor1\n";

// The chain a plug-in keeps while a session is open.
struct Chain {
    // Fields are in the order Open fills them, each from the references returned before it.
    // CloseAll takes all eleven in this same order.
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Networks> networks;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::Systems> systems;
    std::shared_ptr<lns::System> system;
    std::shared_ptr<lns::Subsystems> subsystems;
    std::shared_ptr<lns::Subsystem> subsystem;
    std::shared_ptr<lns::AppDevices> devices;
    std::shared_ptr<lns::AppDevice> device;
    std::shared_ptr<lns::LonMarkObjects> lmos;
    std::shared_ptr<lns::LonMarkObject> lmo;
};

class LnsConnectorTest : public ::testing::Test {
protected:
    // The network is written through a server that is dropped when SetUp ends. Each test therefore
    // reaches "Demo" only through a server the connector opens itself.
    void SetUp() override {
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Demo", lns::ParseDescription(kNetwork));
    }

    // Opens the chain to the object of an object path, as a session does.
    bool Open(const std::string& path, Chain& c, int32_t mode = 0) {
        // The system part and the count are split off but not used, since OpenNetwork hands back
        // the system itself.
        std::string net, sys, sub, dev, obj;
        int16_t count = 0;
        LnsPathParser().SplitObjectPath(path, net, sys, sub, dev, obj, count);
        // The && chain stops at the first step that answers false, so later fields of c keep
        // whatever they held (empty for a fresh Chain). OpenNetwork gets the mode only as whether
        // it is non-zero.
        return connector.OpenObjectServer(c.server, mode, c.networks) &&
               connector.OpenNetwork(c.networks, net, mode != 0, c.network, c.systems, c.system,
                                     c.subsystems) &&
               connector.FindSubsystem(c.subsystems, sub, c.subsystem, c.devices) &&
               connector.FindDevice(c.devices, dev, "", c.device, c.lmos) &&
               connector.FindLonMarkObject(c.lmos, obj, c.lmo);
    }

    // One connector serves a whole test, so LastFailure reflects the most recent call made through
    // it.
    LnsConnector connector;
};

TEST_F(LnsConnectorTest, OpensTheChainOfAnObjectPath) {
    Chain c;
    ASSERT_TRUE(Open("Demo\\Demo\\Building.Floor1\\Occ 1\\Occupancy Sensor", c));
    EXPECT_EQ(c.lmo->Index(), 1);
    EXPECT_EQ(c.device->Name(), "Occ 1");
    // The subsystem's own path is prefixed with the system name, though the path given to Open
    // left it out.
    EXPECT_EQ(c.subsystem->Path(), "Demo.Building.Floor1");
    EXPECT_FALSE(c.server->RemoteFlag());
    // The subsystem path may also carry the system's name.
    Chain d;
    // Names match regardless of case ("occ 1", "occupancy sensor"), and the subsystem part may
    // start with the system name.
    EXPECT_TRUE(Open("Demo\\Demo\\Demo.Building.Floor1\\occ 1\\occupancy sensor", d));
}

// Each path breaks at a different step: unknown network, unknown subsystem, missing Floor2,
// missing device, missing object, an empty subsystem part. The last path has no backslash, so it
// is split at "/" and names a network "bad". Every case must answer false rather than throw.
TEST_F(LnsConnectorTest, EachMissingPartFailsWithoutRaising) {
    for (const char* path : {"Nowhere\\Demo\\Building\\Occ 1\\Node",
                             "Demo\\Demo\\Cellar\\Occ 1\\Node",
                             "Demo\\Demo\\Building.Floor2\\Occ 1\\Node",
                             "Demo\\Demo\\Building.Floor1\\Occ 9\\Node",
                             "Demo\\Demo\\Building.Floor1\\Occ 1\\Lamp",
                             "Demo\\Demo\\\\Occ 1\\Node", "bad/\x01name"}) {
        Chain c;
        EXPECT_FALSE(Open(path, c)) << path;
    }
}

TEST_F(LnsConnectorTest, FindDeviceHonoursTheProgramId) {
    Chain c;
    ASSERT_TRUE(Open("Demo\\Demo\\Building.Floor1\\Occ 1\\Node", c));
    std::shared_ptr<lns::AppDevice> device;
    std::shared_ptr<lns::LonMarkObjects> lmos;
    // The program id is compared regardless of case. Open passes an empty id, which skips the
    // comparison.
    EXPECT_TRUE(connector.FindDevice(c.devices, "Occ 1", "90000c5001020304", device, lmos));
    // A device of the right name but with another template's program id is not found.
    EXPECT_FALSE(connector.FindDevice(c.devices, "Occ 1", "90000C50FF000001", device, lmos));
    // A null devices collection answers false instead of throwing.
    EXPECT_FALSE(connector.FindDevice(nullptr, "Occ 1", "", device, lmos));
}

TEST_F(LnsConnectorTest, CloseGivesBackAllElevenReferencesEmpty) {
    Chain c;
    ASSERT_TRUE(Open("Demo\\Demo\\Building.Floor1\\Occ 1\\Node", c));
    // A transaction is left open with an uncommitted extension, so the test can show what CloseAll
    // does with it.
    c.system->StartTransaction();
    c.lmo->Extensions()->Add("5183C07-61539_Uncommitted");
    connector.CloseAll(c.server, c.networks, c.network, c.systems, c.system, c.subsystems,
                       c.subsystem, c.devices, c.device, c.lmos, c.lmo);
    // All eleven shared_ptrs come back empty.
    EXPECT_FALSE(c.server || c.networks || c.network || c.systems || c.system || c.subsystems ||
                 c.subsystem || c.devices || c.device || c.lmos || c.lmo);

    // The transaction left open was cancelled, and the network opens again.
    Chain again;
    ASSERT_TRUE(Open("Demo\\Demo\\Building.Floor1\\Occ 1\\Node", again));
    // The extension added inside the open transaction is gone, so closing rolled it back rather
    // than committing it.
    EXPECT_EQ(again.lmo->Extensions()->Count(), 0);
    // Starting and committing afresh shows no transaction was still pending on the system.
    again.system->StartTransaction();
    again.system->CommitTransaction();
}

// Sets the connection string in the machine-wide settings value, which the remote modes read. Each
// case of the failure test overwrites it.
void SetServer(const std::string& connection) {
    registry::WriteValue(registry::Hive::LocalMachine, pgstore::kSettingsKey,
                         pgstore::kServerValue, connection);
}

TEST_F(LnsConnectorTest, RemoteModesOpenTheConfiguredServer) {
    lns_testing::TestServer database;
    {
        // The block releases this server before the connector opens one of its own on the same
        // database.
        auto server = lns::ObjectServer::CreateOnServer(database.Address());
        server->Open();
        lns::CreateNetwork(*server, "Far", lns::ParseDescription(kNetwork));
    }
    SetServer(database.cluster.TcpConnection());
    // Modes 1 and 2 both open the configured server, and a successful open leaves LastFailure
    // empty.
    for (int32_t mode : {1, 2}) {
        Chain r;
        ASSERT_TRUE(Open("Far\\Far\\Building.Floor1\\Occ 1\\Node", r, mode))
            << connector.LastFailure();
        EXPECT_TRUE(r.server->RemoteFlag());
        EXPECT_EQ(connector.LastFailure(), "");
        // The networks of this computer are not on the server.
        Chain local;
        // "Demo" exists only in local storage, so opening it in a remote mode fails.
        EXPECT_FALSE(Open("Demo\\Demo\\Building.Floor1\\Occ 1\\Node", local, mode));
    }
    // Mode 0 stays on this computer's networks.
    Chain here;
    EXPECT_TRUE(Open("Demo\\Demo\\Building.Floor1\\Occ 1\\Node", here, 0));

    // A local server handed in (the main window's control) gives way to the server in the
    // remote modes, and the reverse.
    for (int32_t mode : {1, 0}) {
        Chain given;
        given.server = mode == 0 ? lns::ObjectServer::CreateOnServer(database.Address())
                                 : lns::ObjectServer::Create();
        const auto handed_in = given.server;
        ASSERT_TRUE(connector.OpenObjectServer(given.server, mode, given.networks));
        EXPECT_NE(given.server, handed_in);
        EXPECT_EQ(given.server->OnServer(), mode != 0);
        EXPECT_EQ(given.networks->Names(),
                  std::vector<std::string>{mode != 0 ? "Far" : "Demo"});
        // One of the mode's kind is kept.
        const auto kept = given.server;
        // A second call with a server of the right kind returns the very same pointer.
        ASSERT_TRUE(connector.OpenObjectServer(given.server, mode, given.networks));
        EXPECT_EQ(given.server, kept);
    }
}

// Each way a remote server can fail to open answers False with the reason in the user's words,
// and no reason repeats a password.
TEST_F(LnsConnectorTest, RemoteModesSayWhyTheServerCannotBeOpened) {
    // A live server is needed so that the refused-login case has something that refuses.
    lns_testing::TestServer database;
    // A free port with nothing listening gives the unanswered case; connect_timeout bounds the
    // wait.
    const std::string wrong_port = "host=127.0.0.1 port=" +
                                   std::to_string(testing_support::FreeTcpPort()) +
                                   " dbname=torva user=torva connect_timeout=5";
    const auto bad_passfile = store::TorvaHome() / "bad-pgpass";
    std::ofstream(bad_passfile) << "*:*:*:torva:NotThePassword42\n";
    // libpq ignores a password file readable by group or others, so owner-only rights are needed
    // for the wrong password to be used.
    std::filesystem::permissions(bad_passfile, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_write);
    struct Case {
        const char* what;
        std::optional<std::string> server;  // nothing: the value is not set
        bool wrong_password;
        const char* says;
    };
    // Each case is checked only by a fragment of its message. The unset and whitespace-only values
    // give the same reason.
    const Case cases[] = {
        {"no server set", std::nullopt, false, "No network database server is set up"},
        {"an empty value", std::string("  "), false, "No network database server is set up"},
        {"nobody on the port", wrong_port, false, "No database server answers at 127.0.0.1"},
        {"a refused login", database.cluster.TcpConnection(), true, "refused the login"},
        {"a password in the value",
         database.cluster.TcpConnection() + " password=Secret17", false, "holds a password"},
        {"an unreadable value", std::string("host='unclosed"), false, "cannot be read"},
    };
    for (const auto& c : cases) {
        if (c.server) {
            SetServer(*c.server);
        } else {
            // Deleting the whole settings key gives the unset case.
            registry::DeleteKey(registry::Hive::LocalMachine, pgstore::kSettingsKey);
        }
        // PGPASSFILE is the libpq variable naming the password file, so the wrong password is
        // tried only from this case on.
        if (c.wrong_password) setenv("PGPASSFILE", bad_passfile.c_str(), 1);
        for (int32_t mode : {1, 2}) {
            Chain r;
            EXPECT_FALSE(connector.OpenObjectServer(r.server, mode, r.networks)) << c.what;
            EXPECT_NE(connector.LastFailure().find(c.says), std::string::npos)
                << c.what << ": " << connector.LastFailure();
            // Neither the password written into the value nor the one in the file may show in the
            // message.
            EXPECT_EQ(connector.LastFailure().find("Secret17"), std::string::npos) << c.what;
            EXPECT_EQ(connector.LastFailure().find("NotThePassword42"), std::string::npos);
            // A failed open hands back neither a server nor a networks reference.
            EXPECT_FALSE(r.server || r.networks) << c.what;
        }
        if (c.wrong_password) {
            database.WritePasswordFile();
        }
    }
    Chain r;
    // Mode 7 is refused, and the message names it.
    EXPECT_FALSE(connector.OpenObjectServer(r.server, 7, r.networks));
    EXPECT_NE(connector.LastFailure().find("no connection mode 7"), std::string::npos);
}

TEST_F(LnsConnectorTest, RegisterCommandAddsOrUpdatesOneEntryPerPlace) {
    Chain c;
    ASSERT_TRUE(connector.OpenObjectServer(c.server, 0, c.networks));
    ASSERT_TRUE(connector.OpenNetwork(c.networks, "Demo", false, c.network, c.systems, c.system,
                                      c.subsystems));
    // Fixes every argument but scope, command number, version, program id, object number and
    // options. The test later reads 28 back as ComponentClassId and the project and class names
    // joined by a dot as RegisteredServer.
    auto reg = [&](int32_t scope, int32_t command, const char* version, const char* program,
                   int32_t lmo_index, int32_t options = 0) {
        return connector.RegisterCommand(c.server, scope, "Configure", command, 28, true,
                                         "TorvaOccSensor", "Application", "Configure it", version,
                                         "000C5", c.network, "Sensor", program, true, "x.xif",
                                         lmo_index, options);
    };
    // Object number 2 is the object of index 1.
    EXPECT_TRUE(reg(4, 1, "1.0", "90000C5001020304", 2));
    // Same scope, command and object: the existing entry's version is updated rather than a second
    // one added.
    EXPECT_TRUE(reg(4, 1, "1.1", "90000C5001020304", 2));  // updates
    EXPECT_TRUE(reg(4, 2, "1.1", "90000C5001020304", 2));  // another command
    auto templ = c.system->TemplateLibrary()->DeviceTemplates()->Item("Sensor");
    // Scope 4 entries go to the template interface's object, not to the object of index 0.
    EXPECT_EQ(templ->Interface()->LonMarkObjects()->ItemByIndex(0)->ComponentApps()->Count(), 0);
    auto apps = templ->Interface()->LonMarkObjects()->ItemByIndex(1)->ComponentApps();
    // One entry for command 1, now at version 1.1, and one for command 2.
    ASSERT_EQ(apps->Count(), 2);
    EXPECT_EQ(apps->Item(1)->Version(), "1.1");
    EXPECT_EQ(apps->Item(1)->RegisteredServer(), "TorvaOccSensor.Application");
    EXPECT_EQ(apps->Item(1)->ComponentClassId(), 28);
    EXPECT_TRUE(apps->Item(1)->Default());

    // Scopes 3, 2 and 1 register on the template, the system and the server collections, each of
    // which gets exactly one entry here.
    EXPECT_TRUE(reg(3, 1, "1.0", "90000C5001020304", 0));
    EXPECT_EQ(templ->ComponentApps()->Count(), 1);
    EXPECT_TRUE(reg(2, 50, "1.0", "", 0));
    EXPECT_EQ(c.system->ComponentApps()->Count(), 1);
    EXPECT_TRUE(reg(1, 1, "1.0", "", 0));
    EXPECT_EQ(c.server->ComponentApps()->Count(), 1);

    // Failures answer False.
    EXPECT_FALSE(reg(4, 1, "1.0", "90000C5001020399", 1));  // template not in the network
    EXPECT_FALSE(reg(4, 1, "1.0", "90000C5001020304", 3));  // no object of index 2
    EXPECT_FALSE(reg(4, 1, "1.0", "90000C5001020304", 0));  // numbers start at 1
    EXPECT_TRUE(reg(4, 1, "1.0", "90000C5001020304", 1));   // the object of index 0
    EXPECT_EQ(templ->Interface()->LonMarkObjects()->ItemByIndex(0)->ComponentApps()->Count(), 1);
    // Scope 5 is refused.
    EXPECT_FALSE(reg(5, 1, "1.0", "90000C5001020304", 1));
    // Options 1 is refused.
    EXPECT_FALSE(reg(4, 1, "1.0", "90000C5001020304", 1, 1));
}

TEST_F(LnsConnectorTest, RegisterCommandImportsAMissingTemplateFromItsXif) {
    Chain c;
    ASSERT_TRUE(connector.OpenObjectServer(c.server, 0, c.networks));
    ASSERT_TRUE(connector.OpenNetwork(c.networks, "Demo", false, c.network, c.systems, c.system,
                                      c.subsystems));
    testing_support::TempDir dir;
    const std::string xif = (dir.path() / "light.xif").string();
    // The file gives the program id with colons. The imported template is then expected to report
    // it as plain hex.
    std::ofstream(xif) << lns_testing::LightSensorXif("90:00:0C:50:0A:0B:0C:0D", "0,", 1);
    auto reg = [&](const char* program, bool import, const std::string& file) {
        return connector.RegisterCommand(c.server, 4, "Calibrate", 2, 28, false, "TorvaLight",
                                         "Application", "", "1.0", "000C5", c.network, "Light",
                                         program, import, file, 2, 0);
    };
    auto templates = c.system->TemplateLibrary()->DeviceTemplates();
    const int32_t before = templates->Count();
    EXPECT_FALSE(reg("90000C500A0B0C0D", false, xif));  // not asked to import
    // A missing file fails too, and neither failure added a template.
    EXPECT_FALSE(reg("90000C500A0B0C0D", true, xif + ".missing"));
    EXPECT_EQ(templates->Count(), before);
    EXPECT_TRUE(reg("90000C500A0B0C0D", true, xif));
    auto light = templates->Item("Light");
    EXPECT_EQ(light->ProgramId(), "90000C500A0B0C0D");
    EXPECT_EQ(light->Interface()->LonMarkObjects()->ItemByIndex(1)->ComponentApps()->Count(), 1);
    EXPECT_TRUE(reg("90000C500A0B0C0D", true, xif));  // found now: no second import
    // Only one template was added over the two successful calls.
    EXPECT_EQ(templates->Count(), before + 1);
    // A file of another program id does not stand in for the one asked for.
    EXPECT_FALSE(reg("90000C50FFFFFFFF", true, xif));
}

}  // namespace
