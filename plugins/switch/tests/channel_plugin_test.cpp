// Starting the plug-in of a controller channel or a radio receiver: only a plug-in program of
// the family, out of process, when the switch's variable types and module settings fit the
// profile; what the started program is handed.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/host/family_plugins.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/remote.h"
#include "platform/process/process.h"
#include "platform/profile/profile.h"
#include "plugins/switch/cQD16.h"
#include "plugins/switch/cRadioReceiver.h"
#include "switch_fixture.h"
#include "tools/lnsnet/lnsnet.h"

namespace {

namespace decl = M_PlugIn_Declarations;

// The programme identifier that the tables name, for the stub plug-in that SetUp registers.
constexpr const char* kStubProgId = "TorvaStubPlugIn.Application";
// The object path that a start of the channel must hand over in its SendCommand line.
constexpr const char* kChannelPath = "Demo\\Demo\\Demo.Building.Floor1\\Controller 1\\Channel 1";

class ChannelPlugInTest : public SwitchTest {
protected:
    void SetUp() override {
        SwitchTest::SetUp();
        // The stub records what it is handed in this file, and the environment variable tells it
        // where, so the variable has to be set before anything starts the stub.
        log = program_dir.path() / "stub.log";
        setenv("TORVA_STUB_PLUGIN_LOG", log.c_str(), 1);
        // Registers the stub program as a server; a non-zero exit code stops the test in SetUp.
        ASSERT_EQ(process::Wait(process::Start(TORVA_STUB_PLUGIN, {"/regserver"})), 0);
        NameInTables(kStubProgId);
    }
    void TearDown() override {
        // Unset so that the log path does not outlast this fixture.
        unsetenv("TORVA_STUB_PLUGIN_LOG");
        SwitchTest::TearDown();
    }

    // Every profile of the program folder's tables names `prog_id` as its plug-in.
    void NameInTables(const std::string& prog_id) const {
        // Profiles 21201 and 21202 are in the controller channel's table QD16.ini; 41001 and 41002
        // are in the radio receiver's table TLP.ini.
        for (const char* profile : {"21201", "21202"}) {
            ASSERT_TRUE(profile::WriteString(ProgramFile("QD16.ini").string(), profile, "PlugIn", prog_id));
        }
        for (const char* profile : {"41001", "41002"}) {
            ASSERT_TRUE(profile::WriteString(ProgramFile("TLP.ini").string(), profile, "PlugIn", prog_id));
        }
    }
    void SetTable(const char* table, const char* section, const char* key, const std::string& value) const {
        ASSERT_TRUE(profile::WriteString(ProgramFile(table).string(), section, key, value));
    }
    static void SetChannelCp(const std::string& cp, const std::string& raw) {
        std::ostringstream out, err;
        // Writes the raw value through the lnsnet tool to Channel 1 of Controller 1; on a non-zero
        // exit the tool's error output is printed.
        ASSERT_EQ(lnsnet::Run({"set", "Demo", "Controller 1", "Channel 1", cp, raw, "--raw"}, out, err), 0) << err.str();
    }

    // What the started plug-in was handed, line by line; the record starts empty.
    std::vector<std::string> Handed() {
        std::vector<std::string> lines;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // The log is deleted after it is read, so each call returns only what was handed since the
        // previous call, and an empty result means nothing was started.
        std::remove(log.c_str());
        return lines;
    }

    bool StartChannel() { return Configuration().QD16()->StartPlugIn(); }
    bool StartReceiver() { return Configuration().RadioReceiver()->StartPlugIn(); }

    std::filesystem::path log;
};

TEST_F(ChannelPlugInTest, TheStartedPlugInGetsTheNetworkAndConfiguresTheChannel) {
    Open(13, kChannel);
    ASSERT_TRUE(StartChannel());
    // A local start hands over three lines: the network name, configure command 13 with object
    // type 28 and the channel's path, and the visibility.
    const std::vector<std::string> local = {"NetworkName=Demo", std::string("SendCommand 13 28 ") + kChannelPath,
                                            "Visible=True"};
    EXPECT_EQ(Handed(), local);
    EXPECT_TRUE(RedLines().empty());

    // A server opened for a remote client makes the started program connect the same way.
    decl::gobjObjectServer->SetRemoteFlag(true);
    ASSERT_TRUE(StartChannel());
    // A remote start puts the interface name and the remote flag in front of the same three local
    // lines.
    std::vector<std::string> remote = {"NetworkInterfaceName=Internet", "Remote=True"};
    remote.insert(remote.end(), local.begin(), local.end());
    EXPECT_EQ(Handed(), remote);
}

TEST_F(ChannelPlugInTest, AChannelStartsOnlyWhenItsTypesAndModuleSettingsFitItsProfile) {
    struct Case {
        const char* what;
        std::function<void()> change;
        bool starts;
    };
    // Each case starts from a channel that fits (module type 6, number 1, channel 5) and breaks
    // exactly one condition, so only the unchanged case may start.
    const std::vector<Case> cases = {
        {"as shipped", [] {}, true},
        {"module channel 0", [] { SetChannelCp("ModuleChannel", "0"); }, false},
        {"module number 0", [] { SetChannelCp("ModuleNumber", "0"); }, false},
        {"a module type without the profile", [] { SetChannelCp("ModuleType", "5"); }, false},
        {"no module type property",
         [this] { SetIni("TORVA Switch CPs 1.0 :DeviceTemplate_3", "ModuleType", ""); }, false},
        {"no module channel property",
         [this] { SetIni("TORVA Switch CPs 1.0 :DeviceTemplate_3", "ModuleChannel", ""); }, false},
        {"primary input type outside the profile",
         [this] { SetTable("QD16.ini", "21201", "InputPrimeValueTypes", "21"); }, false},
        {"secondary input type outside the profile",
         [this] {
             // Both secondary entries, _0 and _1, are set to 21, so no secondary entry keeps a
             // type that fits.
             SetTable("QD16.ini", "21201", "InputSecValueTypes_0", "21");
             SetTable("QD16.ini", "21201", "InputSecValueTypes_1", "21");
         },
         false},
        {"output type outside the profile",
         [this] { SetTable("QD16.ini", "21201", "OutputValueTypes", "117,21"); }, false},
        {"no plug-in named", [this] { SetTable("QD16.ini", "21201", "PlugIn", ""); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh configuration for each case keeps one case's change out of the next; the plug-in
        // names and module settings are then written again.
        Restart();
        NameInTables(kStubProgId);
        SetChannelCp("ModuleType", "6");
        SetChannelCp("ModuleNumber", "1");
        SetChannelCp("ModuleChannel", "5");
        c.change();
        Open(13, kChannel);
        EXPECT_EQ(StartChannel(), c.starts);
        // The log must be empty exactly when the start was refused.
        EXPECT_EQ(Handed().empty(), !c.starts);
        // A condition not met is no error: nothing in red.
        EXPECT_TRUE(RedLines().empty());
    }
}

TEST_F(ChannelPlugInTest, AReceiverStartsWhenItsOutputTypeAndAnyInputTypeFit) {
    struct Case {
        const char* object;
        const char* profile;
        const char* key;
        const char* value;
        bool starts;
    };
    // Receiver 1 has nvoValue and nviValue (SNVT_switch both), Receiver 2 only nvoValue.
    const std::vector<Case> cases = {
        {kRadio, "41001", nullptr, nullptr, true},
        {kRadio, "41001", "InputValueTypes", "21", false},
        {kRadio, "41001", "OutputValueTypes", "117,21", false},
        {kRadioOutputOnly, "41002", nullptr, nullptr, true},
        {kRadioOutputOnly, "41002", "OutputValueTypes", "83", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " " + (c.key ? c.key : "as shipped"));
        Restart();
        NameInTables(kStubProgId);
        // Cases with a key change one entry of the receiver's profile; the others run as shipped.
        if (c.key) SetTable("TLP.ini", c.profile, c.key, c.value);
        Open(13, c.object);
        EXPECT_EQ(StartReceiver(), c.starts);
        EXPECT_EQ(Handed().empty(), !c.starts);
    }
    // Clients handed the receiver start it by name.
    Restart();
    NameInTables(kStubProgId);
    Open(13, kRadioOutputOnly);
    // The receiver is wrapped as an automation object and started through a call by name, as a
    // client would start it.
    auto receiver = automation::DispatchOf(runtime::Variant(runtime::ObjectRef(Configuration().RadioReceiver())));
    EXPECT_TRUE(receiver->Call("StartPlugIn").ToBool());
    // Three lines, as in a local start: network name, command and visibility.
    EXPECT_EQ(Handed().size(), 3u);
}

TEST_F(ChannelPlugInTest, OnlyAPlugInProgramOfTheFamilyIsStarted) {
    struct Case {
        const char* what;
        std::string prog_id;
        std::function<void()> registration;
    };
    // Each case names something that is not a usable family plug-in: a foreign class, a family
    // class whose program file does not exist, an unregistered name, and a name with path parts.
    const std::vector<Case> cases = {
        {"a class no plug-in registered", "Foreign.Application",
         [] { automation::remote::RegisterServer("Foreign.Application", "{11111111-2222-3333-4444-555555555555}", TORVA_STUB_PLUGIN); }},
        {"a plug-in whose program is gone", "Gone.Application",
         [] {
             automation::remote::RegisterServer("Gone.Application", "{66666666-7777-8888-9999-000000000000}", "/nonexistent/Gone");
             // Marked as a family plug-in but registered with a program path that does not exist,
             // so the family mark alone does not get it started.
             host::MarkFamilyPlugIn("{66666666-7777-8888-9999-000000000000}");
         }},
        {"a name nothing registered", "Nothing.Registered", [] {}},
        {"a name that is no registry key", "a\\..\\b", [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        c.registration();
        // The tables are pointed at the case's name only after its registration step has run.
        NameInTables(c.prog_id);
        Open(13, kChannel);
        EXPECT_FALSE(StartChannel());
        EXPECT_TRUE(Handed().empty());
        // Unlike the unmet profile conditions above, a refused program is reported in red, naming
        // its programme identifier.
        EXPECT_EQ(RedLines(), std::vector<std::string>{"The plug-in \"" + c.prog_id +
                                                       "\" cannot be started: it is not a registered TORVA plug-in program."});
    }
}

}  // namespace
