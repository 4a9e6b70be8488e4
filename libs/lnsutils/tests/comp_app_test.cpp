// Component application entries: written matched on server, class and command; and a program
// started for an object through the automation class table.
#include "libs/lnsutils/KD_CompApp.h"
#include "device_fixture.h"
#include "platform/automation/class_table.h"

namespace {

using lnsutils_testing::LnsUtilsTest;
using runtime::Variant;

// A program that a network tool starts: it records what it is told.
class TestProgram : public automation::DispatchTable {
public:
    // Static, so every instance the class table creates records into the one list the test reads.
    static inline std::vector<std::string> calls;

    TestProgram() {
        AddProperty(
            "NetworkName", 1, [](auto) { return Variant(); },
            [](auto, const Variant& v) { calls.push_back("NetworkName=" + v.ToString()); });
        AddProperty(
            "Visible", 2, [](auto) { return Variant(); },
            [](auto, const Variant& v) { calls.push_back(std::string("Visible=") + (v.ToBool() ? "True" : "False")); });
        AddMethod("SendCommand", 3, [](auto args) {
            calls.push_back("SendCommand " + automation::Argument(args, 0).ToString() + " " +
                            automation::Argument(args, 1).ToString() + " [" +
                            automation::Argument(args, 2).ToString() + "]");
            return Variant();
        });
    }
};

class CompAppTest : public LnsUtilsTest {
protected:
    void SetUp() override {
        LnsUtilsTest::SetUp();
        TestProgram::calls.clear();
        // Registered under a name and a class id, so a launch by that name creates a TestProgram.
        automation::RegisterClass("TorvaTest.Program", "{5D0C9E1A-7B42-4C1E-9F3A-2B6D8E4C1A07}",
                                  [] { return std::make_shared<TestProgram>(); });
        apps = system->ComponentApps();
    }

    bool Add(const std::string& server, int16_t class_id, int32_t command, bool update_only = false,
             const std::string& name = "Configure") {
        // Every entry made here is marked default and carries the same description, version and
        // maker id.
        return comp.KdAddComponentApp(V(apps), name, command, class_id, true, server, "description",
                                      "1.0", "0000C5", update_only);
    }

    KD_CompApp comp;
    std::shared_ptr<lns::ComponentApps> apps;
};

TEST_F(CompAppTest, EntriesAreMatchedOnServerClassAndCommand) {
    struct Case {
        const char* what;
        const char* server;
        int16_t class_id;
        int32_t command;
        bool update_only;
        bool result;
        int32_t count_after;
    };
    // The rows run in order against one list. A match needs the same server, with letter case
    // counting, plus the same class and command. Update-only never adds and still answers true.
    const Case cases[] = {
        {"update-only on an empty list", "Torva.Switch", 28, 1, true, true, 0},
        {"first entry", "Torva.Switch", 28, 1, false, true, 1},
        {"same entry again", "Torva.Switch", 28, 1, false, true, 1},
        {"other command", "Torva.Switch", 28, 2, false, true, 2},
        {"other class", "Torva.Switch", 7, 1, false, true, 3},
        {"server in other letter case", "torva.switch", 28, 1, false, true, 4},
        {"update-only without a match", "Torva.Dimmer", 28, 1, true, true, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Add(c.server, c.class_id, c.command, c.update_only), c.result) << c.what;
        EXPECT_EQ(apps->Count(), c.count_after) << c.what;
    }
    // Items are numbered from 1, so this is the first entry added.
    auto entry = apps->Item(1);
    EXPECT_EQ(entry->Name(), "Configure");
    EXPECT_EQ(entry->CommandId(), 1);
    EXPECT_TRUE(entry->Default());
    EXPECT_EQ(entry->Description(), "description");
    EXPECT_EQ(entry->Version(), "1.0");
    EXPECT_EQ(entry->RegisteredServer(), "Torva.Switch");
    EXPECT_EQ(entry->ComponentClassId(), 28);
    EXPECT_EQ(entry->ManufacturerId(), "0000C5");

    // Update-only with a match rewrites every field, the name included.
    EXPECT_TRUE(comp.KdAddComponentApp(V(apps), "Renamed", 2, 28, false, "Torva.Switch", "new", "2.0",
                                       "00C500", true));
    // The update matched entry 2 (command 2), so the count stays at 4.
    EXPECT_EQ(apps->Count(), 4);
    entry = apps->Item(2);
    EXPECT_EQ(entry->Name(), "Renamed");
    EXPECT_FALSE(entry->Default());
    EXPECT_EQ(entry->Description(), "new");
    EXPECT_EQ(entry->Version(), "2.0");
    EXPECT_EQ(entry->ManufacturerId(), "00C500");
    // Entry 1, on a different command, keeps its name.
    EXPECT_EQ(apps->Item(1)->Name(), "Configure");

    // Something that is no collection: nothing to write, and nothing raised.
    EXPECT_FALSE(comp.KdAddComponentApp(Variant(nullptr), "x", 1, 3, false, "s", "", "", ""));
    // Late-bound, the update-only flag left out.
    EXPECT_TRUE(comp.Call("KdAddComponentApp", {V(apps), Variant("Late"), Variant(int32_t{9}), Variant(int16_t{3}),
                                                Variant(false), Variant("Torva.Switch"), Variant(""),
                                                Variant(""), Variant("")})
                    .ToBool());
    // With update-only left out, "Late" with command 9 and class 3 is added as a new entry.
    EXPECT_EQ(apps->Count(), 5);
}

TEST_F(CompAppTest, LaunchSendsTheCommandWithTheObjectPath) {
    auto lamp = Device("Lamp1");
    auto lamp_object = lamp->Interface()->LonMarkObjects()->Item("Lamp");
    const std::string net = "Net/" + system->Name();
    struct Case {
        int16_t class_id;
        std::shared_ptr<lns::LnsObject> object;
        std::string path;
    };
    // The class id decides the path sent. 0 and 5 send none, 3 sends the network, 7 the device
    // within its subsystem, and 28 the object under its device.
    const std::vector<Case> cases{
        {0, lamp, ""},
        {3, system, net},
        {7, Device("Dim1"), net + "/Site/Dim1"},
        // A device in two subsystems, reached through the one listed first.
        {7, lamp, net + "/Site/Lamp1"},
        {28, lamp_object, net + "/Site/Lamp1/Lamp"},
        {5, lamp, ""},
    };
    for (const auto& c : cases) {
        TestProgram::calls.clear();
        // A new entry is added for each case, always with command 4.
        auto entry = apps->Add("Tool", "TorvaTest.Program", c.class_id);
        entry->SetCommandId(4);
        comp.KdLaunchComponentApp(V(entry), V(c.object));
        // Order matters: the network name first, then the command with class and path, then making
        // the program visible.
        const std::vector<std::string> expected{
            "NetworkName=Net", "SendCommand 4 " + std::to_string(c.class_id) + " [" + c.path + "]",
            "Visible=True"};
        EXPECT_EQ(TestProgram::calls, expected) << c.class_id;
    }
}

TEST_F(CompAppTest, LaunchRefusesWhatItCannotReachOrCreate) {
    // A server the class table does not hold is never started from a path.
    auto entry = apps->Add("Tool", "/usr/bin/true", 3);
    // The class table has no entry for this name, so the launch raises.
    EXPECT_THROW(comp.KdLaunchComponentApp(V(entry), V(system)), runtime::AutomationError);
    // An object outside any network.
    auto good = apps->Add("Tool", "TorvaTest.Program", 3);
    // A null object raises before the program is told anything.
    EXPECT_THROW(comp.KdLaunchComponentApp(V(good), Variant(nullptr)), runtime::AutomationError);
    EXPECT_TRUE(TestProgram::calls.empty());
    // A program that lacks the three members is still started; their failures are silent.
    automation::RegisterClass("TorvaTest.Bare", "{5D0C9E1A-7B42-4C1E-9F3A-2B6D8E4C1A08}",
                              [] { return std::make_shared<automation::DispatchTable>(); });
    auto bare = apps->Add("Tool", "TorvaTest.Bare", 3);
    // The failures of the three missing members are not passed on, so the launch completes.
    EXPECT_NO_THROW(comp.KdLaunchComponentApp(V(bare), V(system)));
}

}  // namespace
