#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/file_io.h"
#include "platform/lns/lns.h"
#include "platform/lns/value_format.h"
#include "platform/lns/tests/backend_fixture.h"
#include "platform/pgstore/server_address.h"
#include "platform/registry/registry.h"
#include "platform/runtime/clock.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/lnsnet.h"
#include "tools/lnsnet/tests/lnsnet_run.h"

namespace {

using lnsnet_testing::Lnsnet;

// Runs the lnsnet program itself, as another process.
int LnsnetProcess(const std::vector<std::string>& args) {
    return lnsnet_testing::Wait(lnsnet_testing::StartLnsnet(args));
}

const std::string kDemo = std::string(DEMO_DIR) + "/network.lnsnet";

class LnsnetTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("TORVA_HOME", home.path().c_str(), 1); }

    std::string WriteFile(const std::string& text) {
        const auto file = home.path() / "description.lnsnet";
        std::ofstream(file) << text;
        return file.string();
    }

    testing_support::TempDir home;
};

TEST_F(LnsnetTest, BuildsAndListsTheDemoNetwork) {
    ASSERT_EQ(Lnsnet({"create", "Demo", kDemo}).status, lnsnet::kOk);
    const auto listing = Lnsnet({"list", "Demo"});
    ASSERT_EQ(listing.status, lnsnet::kOk) << listing.err;
    for (const char* expected :
         {"template OccSensor program 90000C5003060A01", "subsystem Demo.Building.Floor1",
          "device \"OccSensor 1\"", "path Demo\\Demo\\Building.Floor1\\OccSensor 1\\Occupancy Sensor",
          "cp MaxSendTime [4]", "UNSIGNED = 60 (raw 0 60)", "nv nvoOccupancy", "nv nvoAlarm",
          "device \"Test Device 1\"", "cp Levels", "RAW = 12 200 7"}) {
        EXPECT_NE(listing.out.find(expected), std::string::npos) << expected << "\n" << listing.out;
    }
    EXPECT_EQ(Lnsnet({"list"}).out, "Demo\n");
    // Once there, the network is not made again unless asked.
    EXPECT_EQ(Lnsnet({"create", "Demo", kDemo}).status, lnsnet::kRefused);
    EXPECT_EQ(Lnsnet({"create", "Demo", kDemo, "--replace"}).status, lnsnet::kOk);
}

TEST_F(LnsnetTest, ABrokenDescriptionIsRefusedWithItsLine) {
    const auto file = WriteFile("subsystem S\n\ntemplate T program=0123456789ABCDEF\nobject O\ncp A size=2 value=1\n");
    const auto result = Lnsnet({"create", "Bad", file});
    EXPECT_EQ(result.status, lnsnet::kUsage);
    EXPECT_NE(result.err.find("line 5: the value has 1 byte where 2 are needed"), std::string::npos)
        << result.err;
    // Nothing is left behind.
    EXPECT_EQ(Lnsnet({"list"}).out, "");
    // A file that is not there, or a folder, is no description either.
    for (const auto& path : {home.path() / "none", home.path()}) {
        EXPECT_EQ(Lnsnet({"create", "Bad", path.string()}).status, lnsnet::kUsage) << path;
    }
    EXPECT_EQ(Lnsnet({"list"}).out, "");
}

TEST_F(LnsnetTest, GetSetAnswerAndFaults) {
    ASSERT_EQ(Lnsnet({"create", "Demo", kDemo}).status, lnsnet::kOk);
    const std::vector<std::string> cp{"Demo", "Test Device 1", "Test Object", "Levels"};
    auto args = [&](std::vector<std::string> head, std::vector<std::string> tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    EXPECT_EQ(Lnsnet(args({"get"}, cp)).out, "12\t200\t7\n");
    EXPECT_EQ(Lnsnet(args({"set"}, args(cp, {"12\t5\t7"}))).status, lnsnet::kOk);
    EXPECT_EQ(Lnsnet(args({"get"}, args(cp, {"--format", "HEX"}))).out, "0C0507\n");
    EXPECT_EQ(Lnsnet({"get", "Demo", "OccSensor 1", "Occupancy Sensor", "MaxSendTime", "--raw"}).out,
              "0\t60\n");
    EXPECT_EQ(Lnsnet({"get", "Demo", "Test Device 1", "-", "HardwareVersion"}).out, "2\t0\n");
    EXPECT_EQ(Lnsnet({"set", "Demo", "Test Device 1", "Test Object", "nviSwitch", "1\t1", "--raw"}).status,
              lnsnet::kOk);
    // A switch value shows in its type's own form, and for one call in another.
    EXPECT_EQ(Lnsnet({"get", "Demo", "Test Device 1", "Test Object", "nviSwitch"}).out, "0.5 1\n");
    EXPECT_EQ(Lnsnet({"get", "Demo", "Test Device 1", "Test Object", "nviSwitch", "--format", "UNSIGNED"}).out,
              "257\n");
    EXPECT_EQ(Lnsnet({"set", "Demo", "Test Device 1", "Test Object", "nviSwitch", "75.5 0", "--format", "typed"}).status,
              lnsnet::kOk);
    EXPECT_EQ(Lnsnet({"get", "Demo", "Test Device 1", "Test Object", "nviSwitch", "--raw"}).out, "151\t0\n");
    EXPECT_EQ(Lnsnet({"set", "Demo", "Test Device 1", "Test Object", "nviSwitch", "101 0", "--format", "TYPED"}).status,
              lnsnet::kRefused);

    EXPECT_EQ(Lnsnet({"answer", "Demo", "Test Device 1", "no"}).status, lnsnet::kOk);
    const auto silent = Lnsnet(args({"get"}, cp));
    EXPECT_EQ(silent.status, lnsnet::kRefused);
    EXPECT_NE(silent.err.find("does not answer"), std::string::npos);
    EXPECT_EQ(Lnsnet({"answer", "Demo", "Test Device 1", "yes"}).status, lnsnet::kOk);

    EXPECT_EQ(Lnsnet({"fault", "Demo", "Test Device 1", "cp-write", "--object", "Levels",
                      "--error", "0x80040402"}).status,
              lnsnet::kOk);
    EXPECT_EQ(Lnsnet(args({"set"}, args(cp, {"1\t1\t1"}))).status, lnsnet::kRefused);
    EXPECT_EQ(Lnsnet({"clear", "Demo", "Test Device 1"}).status, lnsnet::kOk);
    EXPECT_EQ(Lnsnet(args({"set"}, args(cp, {"1\t1\t1"}))).status, lnsnet::kOk);
}

// A refused property read played from the command line: get is refused as a network tool's
// read is, writes go on, list marks that one value and lists the rest, clear takes only it away.
TEST_F(LnsnetTest, APropertyReadFailureFromTheCommandLine) {
    ASSERT_EQ(Lnsnet({"create", "Demo", kDemo}).status, lnsnet::kOk);
    const std::string said =
        "Injected failure (cp-read) of \"Levels\" in the device \"Test Device 1\"";
    auto on = [](std::vector<std::string> head, const char* name,
                 std::vector<std::string> tail = {}) {
        head.insert(head.end(), {"Demo", "Test Device 1", "Test Object", name});
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    EXPECT_NE(Lnsnet({"fault", "--help"}).out.find("cp-read"), std::string::npos);
    const auto lacking =
        Lnsnet({"fault", "Demo", "Test Device 1", "cp-read", "--object", "Nothing"});
    EXPECT_EQ(lacking.status, lnsnet::kRefused);
    EXPECT_NE(lacking.err.find("has no property or variable named \"Nothing\""), std::string::npos)
        << lacking.err;

    ASSERT_EQ(Lnsnet({"fault", "Demo", "Test Device 1", "cp-read", "--object", "levels"}).status,
              lnsnet::kOk);
    ASSERT_EQ(Lnsnet({"fault", "Demo", "Test Device 1", "cp-write", "--object", "Offset"}).status,
              lnsnet::kOk);
    const auto refused = Lnsnet(on({"get"}, "Levels"));
    EXPECT_EQ(refused.status, lnsnet::kRefused);
    EXPECT_NE(refused.err.find(said), std::string::npos) << refused.err;
    EXPECT_EQ(Lnsnet(on({"get"}, "Table", {"--raw"})).out, "0\t1\t0\t2\t0\t3\n");
    EXPECT_EQ(Lnsnet(on({"set"}, "Levels", {"1\t2\t3"})).status, lnsnet::kOk);

    const auto listing = Lnsnet({"list", "Demo"});
    EXPECT_EQ(listing.status, lnsnet::kOk) << listing.err;
    for (const std::string& line : std::vector<std::string>{
             "    fault cp-read levels\n", "    fault cp-write Offset\n",
             "      cp Levels [1] scope 0 type 0, 3 x 1 bytes, RAW = <" + said + ">\n",
             "      cp Table [2] scope 0 type 0, 3 x 2 bytes, UNSIGNED = 1 2 3 (raw 0 1 0 2 0 3)\n",
         }) {
        EXPECT_NE(listing.out.find(line), std::string::npos) << line << "in\n" << listing.out;
    }

    ASSERT_EQ(Lnsnet({"clear", "Demo", "Test Device 1", "cp-read"}).status, lnsnet::kOk);
    EXPECT_EQ(Lnsnet(on({"get"}, "Levels")).out, "1\t2\t3\n");
    const auto cleared = Lnsnet({"list", "Demo"}).out;
    EXPECT_EQ(cleared.find("fault cp-read"), std::string::npos);
    EXPECT_NE(cleared.find("fault cp-write Offset"), std::string::npos);
}

TEST_F(LnsnetTest, CommandLineFaultsGiveStatusTwoAndHelpGivesZero) {
    const std::vector<std::vector<std::string>> bad{
        {}, {"frob"}, {"get", "Demo"}, {"answer", "Demo", "D", "maybe"},
        {"fault", "Demo", "D", "melt"}, {"fault", "Demo", "D", "cp-write", "--error", "x"},
        {"get", "Demo", "D", "O", "N", "--format"}, {"list", "--colour"}};
    for (const auto& args : bad) {
        EXPECT_EQ(Lnsnet(args).status, lnsnet::kUsage) << (args.empty() ? "" : args[0]);
    }
    for (const char* command : {"create", "list", "get", "set", "answer", "fault", "clear"}) {
        const auto help = Lnsnet({command, "--help"});
        EXPECT_EQ(help.status, lnsnet::kOk);
        EXPECT_EQ(help.out.rfind(std::string("usage: lnsnet ") + command, 0), 0u) << help.out;
    }
    EXPECT_EQ(Lnsnet({"--help"}).status, lnsnet::kOk);
    EXPECT_EQ(Lnsnet({"list", "Nowhere"}).status, lnsnet::kRefused);
}

// A user learns the formats from the help of get and set and from the refusal of an unknown one;
// each format the value layer knows must be named in all three.
TEST_F(LnsnetTest, HelpAndRefusalNameEveryFormat) {
    ASSERT_EQ(Lnsnet({"create", "Demo", kDemo}).status, lnsnet::kOk);
    const auto unknown = Lnsnet({"get", "Demo", "OccSensor 1", "Occupancy Sensor", "Debounce", "--format", "OCTAL"});
    ASSERT_EQ(unknown.status, lnsnet::kUsage);
    const std::vector<std::pair<std::string, std::string>> texts{
        {"get --help", Lnsnet({"get", "--help"}).out},
        {"set --help", Lnsnet({"set", "--help"}).out},
        {"the refusal", unknown.err}};
    for (const auto format : {lns::ValueFormat::Raw, lns::ValueFormat::Unsigned, lns::ValueFormat::Signed,
                              lns::ValueFormat::Hex, lns::ValueFormat::Text, lns::ValueFormat::Typed}) {
        const std::string name(lns::FormatName(format));
        ASSERT_TRUE(lns::FindFormat(name)) << name;
        for (const auto& [where, text] : texts) {
            EXPECT_NE(text.find(" " + name), std::string::npos) << name << " missing in " << where << ":\n" << text;
        }
    }
}

// The same commands on a database server: named on the command line, or the server of the
// remote connection modes. The password never is an argument.
TEST_F(LnsnetTest, WorksOnADatabaseServerGivenOrFromTheRegistry) {
    lns_testing::TestServer database;
    const std::string at = database.cluster.TcpConnection();
    ASSERT_EQ(Lnsnet({"create", "Demo", kDemo, "--server", at}).status, lnsnet::kOk);
    EXPECT_EQ(Lnsnet({"list"}).out, "");  // nothing in this computer's folder
    EXPECT_EQ(Lnsnet({"list", "--server", at}).out, "Demo\n");
    const auto listing = Lnsnet({"list", "Demo", "--server", at});
    ASSERT_EQ(listing.status, lnsnet::kOk) << listing.err;
    EXPECT_NE(listing.out.find("cp Levels"), std::string::npos) << listing.out;

    // Another process writes; this one reads what it wrote.
    const std::vector<std::string> cp{"Demo", "Test Device 1", "Test Object", "Levels"};
    EXPECT_EQ(LnsnetProcess({"set", cp[0], cp[1], cp[2], cp[3], "12\t5\t7", "--server", at}),
              lnsnet::kOk);
    EXPECT_EQ(Lnsnet({"get", cp[0], cp[1], cp[2], cp[3], "--server", at}).out, "12\t5\t7\n");

    const auto unset = Lnsnet({"list", "--remote"});
    EXPECT_EQ(unset.status, lnsnet::kRefused);
    EXPECT_NE(unset.err.find("No network database server is set up"), std::string::npos) << unset.err;
    const auto with_password = Lnsnet({"server", at + " password=Hidden99"});
    EXPECT_EQ(with_password.status, lnsnet::kRefused);
    EXPECT_NE(with_password.err.find("holds a password"), std::string::npos) << with_password.err;
    EXPECT_EQ(with_password.err.find("Hidden99"), std::string::npos);
    EXPECT_EQ(Lnsnet({"server", at}).status, lnsnet::kOk);
    EXPECT_EQ(Lnsnet({"server"}).out, at + "\n");
    EXPECT_EQ(Lnsnet({"get", cp[0], cp[1], cp[2], cp[3], "--remote"}).out, "12\t5\t7\n");
    EXPECT_EQ(Lnsnet({"create", "Demo", kDemo, "--remote"}).status, lnsnet::kRefused);  // exists
    EXPECT_EQ(Lnsnet({"create", "Demo", kDemo, "--remote", "--replace"}).status, lnsnet::kOk);
    EXPECT_EQ(Lnsnet({"get", cp[0], cp[1], cp[2], cp[3], "--remote"}).out, "12\t200\t7\n");

    // Neither the registry nor an error text keeps a password given by mistake.
    const auto given = Lnsnet({"list", "--server", at + " password=Hidden99"});
    EXPECT_EQ(given.status, lnsnet::kRefused);
    EXPECT_EQ(given.err.find("Hidden99"), std::string::npos) << given.err;
    for (const auto& entry : std::filesystem::directory_iterator(home.path())) {
        if (!entry.path().filename().string().starts_with("registry.db")) continue;
        const auto bytes = files::ReadBytes(entry.path().string());
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("Hidden99"), std::string::npos)
            << entry.path();
    }
    EXPECT_EQ(Lnsnet({"list", "--server", at, "--remote"}).status, lnsnet::kUsage);
    EXPECT_EQ(Lnsnet({"launch", "Demo\\Demo\\S\\D\\O", "1", "--remote"}).status, lnsnet::kUsage);
}

TEST_F(LnsnetTest, AMonitoredVariableSetByLnsnetReachesTheMonitorEvent) {
    ASSERT_EQ(Lnsnet({"create", "Demo", kDemo}).status, lnsnet::kOk);
    auto clock = std::make_shared<runtime::ManualClock>();
    runtime::SetClock(clock);
    auto server = lns::ObjectServer::Create();
    server->Open();
    std::vector<std::pair<int32_t, std::string>> events;
    server->AddMonitorListener([&](int32_t tag, const std::string& value, const lns::LnsObjectRef&) {
        events.emplace_back(tag, value);
    });
    auto lmo = server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
                   ->Subsystems()->Item("Floor1")->AppDevices()->Item("OccSensor 1")->Interface()
                   ->LonMarkObjects()->Item("Occupancy Sensor");
    auto occupancy = lmo->NetworkVariables()->Item("nvoOccupancy");
    auto alarm = lmo->NetworkVariables()->Item("nvoAlarm");
    occupancy->ChangeBracket(true);
    occupancy->SetPollInterval(10);
    occupancy->SetMonitorTag(5000);
    occupancy->ChangeBracket(false);

    ASSERT_EQ(LnsnetProcess({"set", "Demo", "OccSensor 1", "Occupancy Sensor", "nvoOccupancy", "0"}), 0);
    // The unmonitored variable (tag 0) raises nothing.
    ASSERT_EQ(LnsnetProcess({"set", "Demo", "OccSensor 1", "Occupancy Sensor", "nvoAlarm", "1\t1", "--raw"}), 0);
    clock->Advance(std::chrono::seconds(1));
    EXPECT_EQ(server->PollMonitoring(), 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (std::pair<int32_t, std::string>{5000, "0"}));
    EXPECT_EQ(alarm->RawValue(), "1\t1");
    runtime::SetClock(nullptr);
}

}  // namespace
