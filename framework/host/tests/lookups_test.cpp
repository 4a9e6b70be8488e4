/*
 * Tests the LNS lookups of the host: the cached device test, parents found by class id, and
 * properties and variables found through their indices in the INI sections. LookupsTest starts the
 * application and sets the global device, its template and its first LonMark object from the demo
 * network. A missing name either clears the caller's found flag and leaves the output untouched,
 * or, without a flag, goes to the error manager, whose dialog a posted click dismisses. The last
 * test opens a session on a device that does not answer.
 */
#include "framework/host/M_PlugIn_LMO.h"
#include "framework/host/tests/host_fixture.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/errmng/frmError.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/user_input.h"
#include "platform/lns/config_property.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network_variable.h"

namespace host_test {
namespace {

using namespace M_PlugIn_Declarations;
using M_LNS_Utilities::DeviceIsAccessible;

class LookupsTest : public HostTest {
public:
    void SetUp() override {
        HostTest::SetUp();
        // The globals are set after InitApp, so the lookups below work on the sensor device and
        // its first LonMark object.
        M_PlugIn::InitApp();
        gobjAppDevice = SensorDevice();
        gobjDeviceTemplate = gobjAppDevice->DeviceTemplate();
        gobjLonMarkObject = gobjAppDevice->Interface()->LonMarkObjects()->ItemByIndex(1);
    }

    // Starts a manual clock at a time of day.
    std::shared_ptr<runtime::ManualClock> ClockAt(int hour, int minute, int second) {
        // Only the time of day is set; the date keeps its default.
        runtime::DateTime start;
        start.Hour = hour;
        start.Minute = minute;
        start.Second = second;
        auto clock = std::make_shared<runtime::ManualClock>(start);
        runtime::SetClock(clock);
        return clock;
    }

    // Stops the global device's answers, or restores them, for the accessibility test.
    void Silent(bool silent) { lns::SetAnswering(*gobjAppDevice, !silent); }
};

TEST_F(LookupsTest, TheDeviceTestIsKeptTenSecondsAlsoOverMidnight) {
    // Starting five seconds before midnight makes the 10 s windows below cross into the next day.
    auto clock = ClockAt(23, 59, 55);
    // Never tested: tested at once, whatever the time.
    EXPECT_TRUE(DeviceIsAccessible(nullptr, false));
    Silent(true);
    clock->Advance(std::chrono::seconds(8));  // 00:00:03 the next day
    EXPECT_TRUE(DeviceIsAccessible(nullptr, false)) << "within 10 s the last answer stands";
    EXPECT_FALSE(DeviceIsAccessible(nullptr, true)) << "Force tests again";
    Silent(false);
    // The forced test at 00:00:03 started a new 10 s window. At 00:00:13 the silent answer still
    // stands, though the device answers again.
    clock->Advance(std::chrono::seconds(10));
    EXPECT_FALSE(DeviceIsAccessible(nullptr, false)) << "10 s exactly is still within";
    clock->Advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(DeviceIsAccessible(nullptr, false)) << "later than 10 s tests again";
}

TEST_F(LookupsTest, OnlyASuccessfulTestOfTheOwnDeviceClearsTheFailureFlag) {
    // The flag is cleared only when nullptr selects the global device and the test succeeds. A
    // failed test or an explicitly given device leaves it set.
    gblnCommunicationFailed = true;
    Silent(true);
    EXPECT_FALSE(DeviceIsAccessible(gobjAppDevice, true));
    EXPECT_TRUE(gblnCommunicationFailed);
    Silent(false);
    EXPECT_TRUE(DeviceIsAccessible(gobjAppDevice, true));
    EXPECT_TRUE(gblnCommunicationFailed) << "a device given explicitly leaves the flag";
    EXPECT_TRUE(DeviceIsAccessible(nullptr, true));
    EXPECT_FALSE(gblnCommunicationFailed);
    gobjAppDevice.reset();
    EXPECT_FALSE(DeviceIsAccessible(nullptr, true)) << "no device answers nothing";
}

TEST_F(LookupsTest, ParentsByClassId) {
    auto lmo = gobjLonMarkObject;
    EXPECT_EQ(M_LNS_Utilities::FindParentByClassId(lmo, lns::class_id::AppDevice)->ClassId(), lns::class_id::AppDevice);
    auto network = M_LNS_Utilities::FindParentByClassId(gobjAppDevice, lns::class_id::Network);
    ASSERT_TRUE(network);
    EXPECT_EQ(std::dynamic_pointer_cast<lns::Network>(network)->Name(), "Demo");
    // A class id with no matching parent and a null object both give an empty result.
    EXPECT_FALSE(M_LNS_Utilities::FindParentByClassId(lmo, 99));
    EXPECT_FALSE(M_LNS_Utilities::FindParentByClassId(nullptr, 7));
}

TEST_F(LookupsTest, PropertiesAndVariablesByTheirIniIndices) {
    auto device = gobjAppDevice->Interface();
    auto lmo = gobjLonMarkObject;
    struct Case {
        std::string name;
        char kind;  // 'c' FetchNvCp, 'l' FetchLmoCp, 'd' FetchDevCp, 'v' FetchDevNv, 'n' FetchNv
        std::string expected;  // name of the object found, "" for not found
    };
    const Case cases[] = {
        {"OccIndicator", 'c', "OccIndicator"},
        {"nciAlarm", 'c', "nciAlarm"},       // a property of the object's variable 1
        {"Zero", 'c', ""},                   // index 0 is not found
        {"Missing", 'c', ""},
        {"NotInTheIni", 'c', ""},
        {"OccIndicator", 'l', "OccIndicator"},
        {"nciAlarm", 'l', "OccIndicator"},  // the object's own property 1, not the variable's
        {"Zero", 'l', ""},
        {"Missing", 'l', ""},
        {"NotInTheIni", 'l', ""},
        {"DeviceVersion", 'd', "DeviceVersion"},
        {"ObjectOnDevice", 'd', "OccIndicator"},  // object 2 (index 1) of the device
        {"Zero", 'd', ""},
        {"nvoOnObject", 'v', "nvoOccupancy"},
        {"NotInTheIni", 'v', ""},
        {"nvoOccupancy", 'n', "nvoOccupancy"},
        {"NotInTheIni", 'n', ""},
    };
    const std::string cps = test_plugin::kCpSection;
    const std::string nvs = test_plugin::kNvSection;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + c.kind);
        // found starts opposite to the expected result, so the check below proves the fetch wrote
        // it.
        bool found = !c.expected.empty() ? false : true;
        std::string name;
        if (c.kind == 'c' || c.kind == 'l' || c.kind == 'd') {
            // A placeholder object shows whether a fetch that finds nothing leaves the output
            // untouched.
            auto kept = std::make_shared<lns::ConfigProperty>(nullptr, 0);
            std::shared_ptr<lns::ConfigProperty> cp = kept;
            if (c.kind == 'c') M_LNS_Utilities::FetchNvCp(c.name, cps, lmo, cp, &found);
            else if (c.kind == 'l') M_LNS_Utilities::FetchLmoCp(c.name, cps, lmo, cp, &found);
            else M_LNS_Utilities::FetchDevCp(c.name, cps, gobjAppDevice, cp, &found);
            if (c.expected.empty()) EXPECT_EQ(cp, kept) << "left unchanged";
            else name = cp->Name();
        } else {
            auto kept = std::make_shared<lns::NetworkVariable>(nullptr, 0);
            std::shared_ptr<lns::NetworkVariable> nv = kept;
            if (c.kind == 'v') M_LNS_Utilities::FetchDevNv(c.name, nvs, gobjAppDevice, nv, &found);
            else M_LNS_Utilities::FetchNv(c.name, nvs, lmo, nv, &found);
            if (c.expected.empty()) EXPECT_EQ(nv, kept) << "left unchanged";
            else name = nv->Name();
        }
        EXPECT_EQ(found, !c.expected.empty());
        EXPECT_EQ(name, c.expected);
    }
}

}  // namespace
}  // namespace host_test

namespace host_test {
namespace {

using namespace M_PlugIn_Declarations;

TEST_F(LookupsTest, WithoutAFoundFlagAMissingNameGoesToTheErrorManager) {
    // Without a found flag, a name missing from the INI file goes to the error manager as error
    // 10000 under module M_PlugIn, and the output stays empty.
    for (const char* procedure : {"FetchNvCp", "FetchLmoCp", "FetchNv"}) {
        SCOPED_TRACE(procedure);
        // Posted before the fetch, the click runs from the event loop while the error dialog is
        // showing and presses cmdGoFurther, so the fetch can return.
        forms::Post([] { forms::user::Click(ErrorDialog().Item<forms::CommandButton>("cmdGoFurther")); });
        std::shared_ptr<lns::ConfigProperty> cp;
        std::shared_ptr<lns::NetworkVariable> nv;
        if (std::string(procedure) == "FetchNvCp") {
            M_LNS_Utilities::FetchNvCp("NotInTheIni", test_plugin::kCpSection, gobjLonMarkObject, cp);
        } else if (std::string(procedure) == "FetchLmoCp") {
            M_LNS_Utilities::FetchLmoCp("NotInTheIni", test_plugin::kCpSection, gobjLonMarkObject, cp);
        } else {
            M_LNS_Utilities::FetchNv("NotInTheIni", test_plugin::kNvSection, gobjLonMarkObject, nv);
        }
        EXPECT_FALSE(cp || nv);
        const auto& values = gobjErrMng->ErrorValues();  // module, procedure, line, number, description
        EXPECT_EQ(values[0], "M_PlugIn");
        EXPECT_EQ(values[1], procedure);
        EXPECT_EQ(values[3], "10000");
        EXPECT_EQ(values[4], "INI - File Error : NotInTheIni");
        // Clears the error dialog before the next procedure is tried.
        ResetErrorDialog();
    }
}

TEST_F(LookupsTest, ASessionInModeZeroRefusesASilentDevice) {
    // Fresh undoes the fixture's InitApp and globals, so the session opens from a clean start.
    Fresh();
    M_PlugIn::InitApp();
    lns::SetAnswering(*SensorDevice(), false);
    std::string path = kObjectPath;
    // In mode 0 a silent device brings one message box that names it. The whole chain is closed
    // and gblnEnding is set.
    M_PlugIn_LMO::OpenSession(path, 0);
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(LastMessage(), "The selected device is not accessible.\r\n\r\nThe plug-in will not be started.\n\n"
                             "The device \"Occ 1\" does not answer");
    EXPECT_TRUE(ChainClosed());
    EXPECT_TRUE(gblnEnding);
}

}  // namespace
}  // namespace host_test
