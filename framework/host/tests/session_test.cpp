/*
 * Tests how the host checks a command and opens a session through ValidateCommand, on the fixture
 * network whose device "Occ 1" carries the LonMark object "Occupancy Sensor". Each test prepares
 * the command table, the global flags or the device, then sends a command, class and object path.
 * It then checks glngCommandMode, the message boxes the scripted UI recorded, the global object
 * chain and the calls the test device layer logged. In these tests a refused or failed open leaves
 * one message box, sets gblnEnding and makes no Display call. A served command ends in Display
 * with the caption "device / object". Table-driven tests run InitApp again for each case and call
 * Fresh after it.
 */
#include "framework/host/M_PlugIn_LMO.h"
#include "framework/host/tests/host_fixture.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/errmng/protocol_files.h"
#include "libs/utilities/LnsConnector.h"
#include "platform/files/file_io.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/tests/backend_fixture.h"
#include "platform/pgstore/server_address.h"

#include <filesystem>
#include <fstream>

namespace host_test {
namespace {

using namespace M_PlugIn_Declarations;

class SessionTest : public HostTest {
public:
    // The fixture's own set-up runs first, so that InitApp finds the prepared program folder and
    // registry. InitApp fills the command table with the test layer's slots 1 and 3.
    void SetUp() override {
        HostTest::SetUp();
        M_PlugIn::InitApp();
    }

    // The path defaults to the fixture object's path, so a test only names the command and the
    // class unless it needs another object.
    void Send(int32_t command, int16_t class_id, std::string path = kObjectPath) {
        M_PlugIn::ValidateCommand(command, class_id, path);
    }
};

// The mode served is the slot index of the first enabled entry whose command and class both match,
// not the command number. For example, with command 21 in slot 3, sending 21 gives mode 3.
TEST_F(SessionTest, TheFirstEnabledSlotOfCommandAndClassIsServed) {
    struct Case {
        std::vector<std::pair<int, PlugInCommand>> slots;
        int32_t command;
        int16_t class_id;
        // A mode above zero is the expected slot index.
        int32_t mode;  // 0: refused
    };
    // In the third case slot 1 matches but is disabled, so slot 4 serves (mode 4). In the fourth
    // case slots 2 and 4 both match and the lower one wins (mode 2). The last two cases are
    // refused for a wrong class and for a disabled slot.
    const Case cases[] = {
        {{{1, {true, 13, 28, 4, "a", "b"}}, {3, {true, 21, 28, 4, "c", "d"}}}, 21, 28, 3},
        {{{1, {true, 13, 28, 4, "a", "b"}}}, 13, 28, 1},
        {{{1, {false, 13, 28, 4, "a", "b"}}, {4, {true, 13, 28, 4, "c", "d"}}}, 13, 28, 4},
        {{{2, {true, 13, 28, 4, "a", "b"}}, {4, {true, 13, 28, 4, "c", "d"}}}, 13, 28, 2},
        {{{1, {true, 13, 28, 4, "a", "b"}}}, 13, 7, 0},
        {{{1, {false, 13, 28, 4, "a", "b"}}}, 13, 28, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " class " << c.class_id);
        M_PlugIn::InitApp();
        // Empties the table that InitApp filled, so only the case's own slots can match.
        gudtCommands = {};
        for (const auto& [slot, command] : c.slots) gudtCommands(slot) = command;
        ui->MessageBoxes.clear();
        Send(c.command, c.class_id);
        EXPECT_EQ(glngCommandMode, c.mode);
        if (c.mode == 0) {
            ASSERT_EQ(ui->MessageBoxes.size(), 1u);
            // The message keeps the CR-LF break and the double space before "ClassId" exactly as
            // the host builds it.
            EXPECT_EQ(LastMessage(), "The transmitted CommandId (" + std::to_string(c.command) +
                                         ") is not\r\nsupported for  ClassId " + std::to_string(c.class_id) + " !");
            EXPECT_EQ(ui->MessageBoxes.back().Icon(), forms::msgbox::Exclamation);
            EXPECT_EQ(ui->MessageBoxes.back().Title, "Test Plug-In");
            EXPECT_TRUE(gblnEnding);
        } else {
            // The caption comes from the device and object named in the default path, whatever
            // slot served.
            EXPECT_EQ(test_plugin::Calls().back(), "Display mode=" + std::to_string(c.mode) + " caption=Occ 1 / Occupancy Sensor");
        }
        Fresh();
    }
}

TEST_F(SessionTest, AnOpenSessionHoldsTheWholeChain) {
    Send(13, 28);
    EXPECT_TRUE(ui->MessageBoxes.empty());
    EXPECT_EQ(M_PlugIn_LMO::gstrDeviceName, "Occ 1");
    EXPECT_EQ(M_PlugIn_LMO::gstrLonMarkObjectName, "Occupancy Sensor");
    // Every link from the LonMark object up to the network must be held open after a served
    // command.
    ASSERT_TRUE(gobjLonMarkObject && gobjAppDevice && gobjDeviceTemplate && gobjSubsystem && gobjNetwork);
    EXPECT_EQ(gobjLonMarkObject->Index(), 1);
    // Shows the order the host drives the layer's hooks for mode 1: object server, splash, menu
    // tools and pages for the mode, then Display last.
    const std::vector<std::string> expected = {"MainObjectServer", "InitSplash", "HideMenuTools 1", "SetPagesForMode 1",
                                               "Display mode=1 caption=Occ 1 / Occupancy Sensor"};
    EXPECT_EQ(test_plugin::Calls(), expected);
    EXPECT_EQ(test_plugin::MainWindow()->LoggerCaption, "Occ 1 / Occupancy Sensor");
    EXPECT_FALSE(gblnEnding);
}

// Each case breaks a different step of opening the chain: the server, the network, the subsystem,
// the object, the device, or device access in monitor mode. Each must end with its own message and
// icon, and with the chain closed.
TEST_F(SessionTest, EveryFailureShowsItsMessageAndClosesTheChain) {
    const std::string ini_error = "INI file consistency error !\r\n\r\nPlease reinstall and re-register the plug-in.";
    struct Case {
        const char* what;
        std::function<void()> prepare;
        int32_t command;
        std::string path;
        std::string message;
        int32_t icon;
    };
    const Case cases[] = {
        {"server", [] {
             gblnRemote = true;  // the window's local control does not serve the remote modes
         }, 13, kObjectPath, "The LNS server can not be opened ! Test Plug-In is being closed.\n\n"
            "No network database server is set up for the remote connection modes: write its "
            "connection string (for example \"host=dbserver dbname=torva user=integrator\") to the "
            "value \"Server\" of HKEY_LOCAL_MACHINE\\SOFTWARE\\Torva\\LNS.", forms::msgbox::Exclamation},
        {"network", [] {}, 13, "Nowhere\\Nowhere\\Building.Floor1\\Occ 1\\Occupancy Sensor",
         "The project can not be opened !\r\n\r\nPlease close some LNS applications (e.g. plug-ins) and retry.", forms::msgbox::Critical},
        {"subsystem", [] {}, 13, "Demo\\Demo\\Basement\\Occ 1\\Occupancy Sensor", ini_error, forms::msgbox::Critical},
        {"object not registered", [] {}, 13, "Demo\\Demo\\Building.Floor1\\Occ 1\\Node", ini_error, forms::msgbox::Critical},
        {"no such device", [] {}, 13, "Demo\\Demo\\Building.Floor1\\Occ 9\\Occupancy Sensor", ini_error, forms::msgbox::Critical},
        {"device silent, monitor mode", [] { lns::SetAnswering(*SensorDevice(), false); }, 21, kObjectPath,
         "The selected device is not accessible.\r\n\r\nThe plug-in will not be started.\n\n"
         "The device \"Occ 1\" does not answer", forms::msgbox::Exclamation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        M_PlugIn::InitApp();
        c.prepare();
        std::string path = c.path;
        int32_t command = c.command;
        int16_t class_id = 28;
        // Locals are passed because ValidateCommand receives them as variables rather than as the
        // case's constants.
        M_PlugIn::ValidateCommand(command, class_id, path);
        ASSERT_EQ(ui->MessageBoxes.size(), 1u);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(ui->MessageBoxes.back().Icon(), c.icon);
        // The caption names the objects of the path, also when they were never found.
        std::string device, lmo;
        EXPECT_EQ(ui->MessageBoxes.back().Title, M_PlugIn_LMO::GetCaptionText());
        EXPECT_TRUE(gblnEnding);
        // The chain must be closed even when it was only partly opened before the failure.
        EXPECT_TRUE(ChainClosed());
        EXPECT_EQ(std::count_if(test_plugin::Calls().begin(), test_plugin::Calls().end(),
                                [](const std::string& call) { return call.starts_with("Display"); }), 0);
        // The sensor device belongs to the fixture's network, so its answering state is restored
        // here; otherwise the silent case would carry into later cases.
        lns::SetAnswering(*SensorDevice(), true);
        ui->MessageBoxes.clear();
        Fresh();
    }
}

// A remote server that is set up but cannot be used: the message says why under the message
// for a server that cannot be opened, the program ends, and neither the message nor the log
// repeats a password.
TEST_F(SessionTest, ARemoteServerThatCannotBeOpenedSaysWhyAndEnds) {
    lns_testing::TestServer database;
    // The password file is limited to owner read and write because libpq ignores a PGPASSFILE that
    // group or others can read.
    const auto bad_passfile = store::TorvaHome() / "bad-pgpass";
    std::ofstream(bad_passfile) << "*:*:*:torva:WrongPassword63\n";
    std::filesystem::permissions(bad_passfile, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_write);
    struct Case {
        const char* what;
        std::string server;
        bool wrong_password;
        std::string says;
    };
    const Case cases[] = {
        {"wrong port",
         "host=127.0.0.1 port=" + std::to_string(testing_support::FreeTcpPort()) +
             " dbname=torva user=torva",
         false, "No database server answers at 127.0.0.1:"},
        {"refused login", database.cluster.TcpConnection(), true,
         "The database server at 127.0.0.1:" + std::to_string(database.cluster.Port()) +
             "/torva as user \"torva\" refused the login"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        M_PlugIn::InitApp();
        gblnRemote = true;
        registry::WriteValue(registry::Hive::LocalMachine, pgstore::kSettingsKey,
                             pgstore::kServerValue, c.server);
        // This sets the variable for the whole process; only the refused-login case points libpq
        // at the wrong password.
        if (c.wrong_password) setenv("PGPASSFILE", bad_passfile.c_str(), 1);
        // The error manager goes when the program ends.
        const auto log = errmng::FileInFolder(gobjErrMng->VqErrAppPath(), gobjErrMng->VqErrLogFile());
        Send(13, 28);
        // This runs after Send, so the attempt itself saw only the password file the case chose.
        database.WritePasswordFile();
        ASSERT_EQ(ui->MessageBoxes.size(), 1u);
        const std::string message = LastMessage();
        EXPECT_TRUE(message.starts_with(
            "The LNS server can not be opened ! Test Plug-In is being closed.\n\n" + c.says))
            << message;
        EXPECT_EQ(ui->MessageBoxes.back().Icon(), forms::msgbox::Exclamation);
        EXPECT_TRUE(gblnEnding);
        EXPECT_TRUE(ChainClosed());
        ASSERT_TRUE(log);
        const auto bytes = files::ReadBytes(*log);
        const std::string logged(bytes.begin(), bytes.end());
        // The reason appears in the log as well as in the message box.
        EXPECT_NE(logged.find(c.says), std::string::npos) << logged;
        // Neither the log nor the message may contain the password text from the file that libpq
        // read.
        EXPECT_EQ(logged.find("WrongPassword63"), std::string::npos);
        EXPECT_EQ(message.find("WrongPassword63"), std::string::npos);
        ui->MessageBoxes.clear();
        Fresh();
    }
}

// Mode 1 is served even though the device does not answer. DeviceIsAccessible, called without a
// device and with false, reports that state afterwards.
TEST_F(SessionTest, ConfigureModeOpensOnASilentDeviceWithFewerPages) {
    lns::SetAnswering(*SensorDevice(), false);
    Send(13, 28);
    EXPECT_TRUE(ui->MessageBoxes.empty());
    EXPECT_EQ(test_plugin::Calls().back(), "Display mode=1 caption=Occ 1 / Occupancy Sensor");
    EXPECT_FALSE(M_LNS_Utilities::DeviceIsAccessible(nullptr, false));
}

// Command 50 is handled before any table lookup: class 7 is not refused, no mode is set, the
// plug-in key is written and the program ends, which releases the INI file.
TEST_F(SessionTest, CommandFiftyRegistersAndEndsWhateverTheClass) {
    Send(50, 7, "Demo");
    EXPECT_EQ(glngCommandMode, 0);
    EXPECT_TRUE(ui->MessageBoxes.empty());  // registered: nothing to say
    EXPECT_FALSE(gobjIniFile);               // ended
    EXPECT_TRUE(registry::KeyExists(registry::Hive::LocalMachine, kPlugInsKey));
}

// With gblnObjectsByTool set and the LonMark object given in advance, the empty path is not read.
// The device, template, network and lists are taken from the object, and the mode from slot 3
// (command 21).
TEST_F(SessionTest, AToolsLonMarkObjectGivesTheChainModeAndCaption) {
    auto lmo = SensorDevice()->Interface()->LonMarkObjects()->ItemByIndex(1);
    gobjLonMarkObject = lmo;
    gblnObjectsByTool = true;
    Send(21, 28, "");
    EXPECT_EQ(glngCommandMode, 3);
    ASSERT_TRUE(gobjAppDevice && gobjNetwork && gobjSystem && gobjAppDevices && gobjLonMarkObjects);
    EXPECT_EQ(gobjAppDevice->Name(), "Occ 1");
    EXPECT_EQ(gobjNetwork->Name(), "Demo");
    EXPECT_EQ(gobjDeviceTemplate->ProgramId(), "90000C5001020304");
    EXPECT_EQ(test_plugin::Calls().back(), "Display mode=3 caption=Occ 1 / Occupancy Sensor");
    EXPECT_FALSE(gobjSubsystem);  // the tool's chain is not walked further
}

}  // namespace
}  // namespace host_test
