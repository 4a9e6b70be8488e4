/*
 * Drives the test plug-in's Application object through the automation table, as a script would.
 * Each test registers the host classes and creates the object by its class id, then reads, writes
 * and calls its members. The tests check four things: creating the object starts the host,
 * read-only members always raise the same automation error, and geometry in twips rounds halves to
 * even. Once gblnEnding is set, the window members go quiet while the options still answer.
 */
#include "framework/host/Application.h"
#include "framework/host/host_classes.h"
#include "framework/host/tests/host_fixture.h"
#include "framework/host/tests/test_monitoring.h"
#include "platform/automation/class_table.h"
#include "platform/lns/lonmark_object.h"

namespace host_test {
namespace {

using namespace M_PlugIn_Declarations;
using runtime::Variant;

class ApplicationTest : public HostTest {
public:
    void SetUp() override {
        HostTest::SetUp();
        // Registration must come before CreateObject, which looks the class id up in the
        // automation table; repeated calls are allowed, so each test registers again.
        host::RegisterHostClasses();
        app = automation::DispatchOf(Variant(automation::CreateObject("TorvaTestPlugIn.Application")));
    }
    std::shared_ptr<automation::Dispatch> app;
};

// Creating the Application object alone must already have started the host: the error manager
// exists and the identity properties carry the test plug-in's values.
TEST_F(ApplicationTest, CreationStartsTheHost) {
    EXPECT_TRUE(gobjErrMng);
    EXPECT_EQ(app->Get("Version").ToString(), "1.3");
    EXPECT_EQ(app->Get("LcaVersion").ToString(), "2.00");
    EXPECT_EQ(app->Get("ManufacturerId").ToString(), "000C5");
    EXPECT_EQ(app->Get("ManufacturerName").ToString(), "Test Devices Ltd.");
    EXPECT_EQ(app->Get("Name").ToString(), "Test Plug-In");
    EXPECT_TRUE(automation::CreateObject(test_plugin::kClassId));
}

TEST_F(ApplicationTest, ReadOnlyMembersRaiseTheirError) {
    for (const char* member : {"LcaVersion", "ManufacturerId", "ManufacturerName", "Name", "Version"}) {
        // Each member is tried both before and after the ending flag is set, so the read-only
        // error does not depend on gblnEnding.
        for (bool ending : {false, true}) {
            gblnEnding = ending;
            try {
                app->Let(member, Variant("x"));
                ADD_FAILURE() << member << " accepted";
            } catch (const runtime::AutomationError& e) {
                // The cast to uint32_t makes the comparison independent of whether Number is
                // stored signed.
                EXPECT_EQ(static_cast<uint32_t>(e.Number), 0x80044E22u) << member;
                EXPECT_EQ(e.Source, "TorvaTestPlugIn.Application") << member;
                EXPECT_EQ(e.Description, "Write not supported. This property is read-only.");
            }
        }
    }
}

TEST_F(ApplicationTest, GeometryInTwipsRoundsHalvesToEven) {
    struct Case {
        const char* member;
        double value;
        int32_t expected;
    };
    // Halves round to the even neighbour. 2500.5 goes down to 2500 and 2501.5 goes up to 2502.
    // 120.5 becomes 120, and -45.5 becomes -46, since -46 is the even neighbour.
    const Case cases[] = {{"Width", 2500.5, 2500}, {"Width", 2501.5, 2502}, {"Height", 3000.0, 3000},
                          {"Left", 120.5, 120},    {"Top", -45.5, -46}};
    for (const auto& c : cases) {
        app->Let(c.member, Variant(c.value));
        EXPECT_EQ(app->Get(c.member).ToInt32(), c.expected) << c.member << " " << c.value;
    }
}

TEST_F(ApplicationTest, MinimisingRemembersTheStateBefore) {
    test_plugin::MainWindow()->SetWindowState(forms::window_state::Maximized);
    // Minimising a second time must not overwrite the remembered Maximized state, or restoring
    // would not return to Maximized.
    app->Let("Minimized", Variant(true));
    app->Let("Minimized", Variant(true));
    EXPECT_TRUE(app->Get("Minimized").ToBool());
    app->Let("Minimized", Variant(false));
    EXPECT_EQ(test_plugin::MainWindow()->WindowState(), forms::window_state::Maximized);
}

TEST_F(ApplicationTest, NothingHappensOnceTheProgramEnds) {
    // Height is set to 4000 before ending, so the last read proves the value was kept. While
    // ending, the value read as 0 and the write of 100 was ignored.
    app->Let("Height", Variant(4000));
    app->Let("Visible", Variant(int16_t{-1}));
    EXPECT_TRUE(app->Get("Visible").ToBool());
    gblnEnding = true;
    EXPECT_EQ(app->Get("Height").ToInt32(), 0);
    EXPECT_FALSE(app->Get("Visible").ToBool());
    EXPECT_FALSE(app->Get("Minimized").ToBool());
    app->Let("Height", Variant(100));
    // SendCommand is ignored while ending, so glngCommandMode stays at 0.
    app->Call("SendCommand", {Variant(13), Variant(int16_t{28}), Variant(kObjectPath)});
    EXPECT_EQ(glngCommandMode, 0);
    // The options still answer.
    app->Let("NetworkInterfaceName", Variant("LON1"));
    EXPECT_EQ(app->Get("NetworkInterfaceName").ToString(), "LON1");
    gblnEnding = false;
    EXPECT_EQ(app->Get("Height").ToInt32(), 4000);
}

TEST_F(ApplicationTest, OptionsAndCommand) {
    app->Let("NetworkName", Variant("Demo"));
    // A written NetworkName does not stick: reading it back gives an empty string.
    EXPECT_EQ(app->Get("NetworkName").ToString(), "");
    app->Let("Remote", Variant(false));
    app->Let("ProgramIdsToRegister", Variant("90000C5001020304"));
    EXPECT_EQ(gstrProgramIdsToRegister, "90000C5001020304");
    // The same command that was ignored while ending now sets command mode to 1 and shows the
    // window.
    app->Call("SendCommand", {Variant(13), Variant(int16_t{28}), Variant(kObjectPath)});
    EXPECT_EQ(glngCommandMode, 1);
    EXPECT_TRUE(app->Get("Visible").ToBool());
    app->Call("ClosePlugIn");
}

TEST_F(ApplicationTest, ToolObjectsAreTakenOnlyOfTheirClass) {
    auto device = SensorDevice();
    // An application device is refused as LnsObjectByTool: the flag stays false and the property
    // reads back empty; only a LonMark object is taken.
    app->Set("LnsObjectByTool", Variant(device));
    EXPECT_FALSE(gblnObjectsByTool);
    EXPECT_FALSE(app->Get("LnsObjectByTool").ToObject());
    auto lmo = device->Interface()->LonMarkObjects()->ItemByIndex(1);
    app->Set("LnsObjectByTool", Variant(lmo));
    EXPECT_TRUE(gblnObjectsByTool);
    EXPECT_EQ(app->Get("LnsObjectByTool").ToObject(), lmo);

    gblnObjectsByTool = false;
    auto server = lns::ObjectServer::Create();
    // LnsServer sets gblnObjectsByTool only when a monitoring object exists and the value given is
    // an object server. It then calls MonitoringObjectServer, as the test program's call log
    // shows.
    app->Set("LnsServer", Variant(server));
    EXPECT_FALSE(gblnObjectsByTool) << "no monitoring yet";
    gobjMonitoring = std::make_shared<cMonitoring>();
    app->Set("LnsServer", Variant(lmo));
    EXPECT_FALSE(gblnObjectsByTool) << "not a server";
    app->Set("LnsServer", Variant(server));
    EXPECT_TRUE(gblnObjectsByTool);
    EXPECT_EQ(test_plugin::Calls().back(), "MonitoringObjectServer");
}

}  // namespace
}  // namespace host_test
