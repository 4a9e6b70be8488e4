/*
 * Tests MultiDeviceWindow, which searches a system for LonMark objects like a given one, offers
 * them in a tick list, and returns those ticked when OK is pressed. Windows run modal under a
 * scripted UI. A SearchCompleted handler ticks rows and posts a button click to the event loop, so
 * the click runs inside ShowModal and ends it. Networks are built from description files found
 * through the source folder. Names turns results into "device/object" strings for comparison.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/scripted_ui.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/testing/temp_home.h"

namespace {

// The test program's source folder is the library's (its fragments are included from there).
std::string ReadText(const std::filesystem::path& path) {
    // A missing file is not reported here: nothing is read and an empty string is returned.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MultiDeviceWindowTest : public ::testing::Test {
  protected:
    // Each test gets its own home folder, a fresh scripted UI and its own server.
    void SetUp() override {
        setenv("TORVA_HOME", home.path().c_str(), 1);
        forms::SetUi(std::make_shared<forms::ScriptedUi>());
        server = lns::ObjectServer::Create();
        server->Open();
    }
    // Resetting the event loop drops anything still posted, so it cannot reach the next test.
    void TearDown() override { forms::ResetEventLoop(); }

    // A window over the object `object` of `device`, which ticks `tick` (positions in the
    // offer, from 1) once the search completed and then presses OK (or Cancel).
    std::shared_ptr<MultiDeviceWindow> Run(const std::shared_ptr<lns::System>& system,
                                           const std::shared_ptr<lns::AppDevice>& device,
                                           const std::string& object, std::vector<int> tick,
                                           bool ok = true) {
        auto window = std::make_shared<MultiDeviceWindow>();
        window->System = system;
        window->AppDevice = device;
        window->LonMarkObject = device->Interface()->LonMarkObjects()->Item(object);
        // The handler holds the raw window pointer, not the shared_ptr. tick is taken by
        // reference, which stays valid because ShowModal returns before Run does.
        window->SearchCompleted.Connect([&, w = window.get()] {
            ++completed;
            for (int at : tick) w->lvwObjects->Item(at).SetChecked(true);
            // The click is posted rather than made here, so it runs after this handler returns,
            // inside the modal loop.
            forms::Post([w, ok] { (ok ? w->cmdOK : w->cmdCancel)->UserClick(); });
        });
        window->Progress.Connect([&] { ++progress; });
        window->ShowModal(nullptr);
        return window;
    }
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<lns::LonMarkObject>>& objects) {
        std::vector<std::string> names;
        for (const auto& o : objects) {
            // Climbs three parents from each object to reach the device it belongs to.
            auto device = std::dynamic_pointer_cast<lns::AppDevice>(o->Parent()->Parent()->Parent());
            names.push_back(device->Name() + "/" + o->Name());
        }
        return names;
    }

    testing_support::TempDir home;
    std::shared_ptr<lns::ObjectServer> server;
    // Counts the SearchCompleted and Progress events raised through Run.
    int completed = 0;
    int progress = 0;
};

TEST_F(MultiDeviceWindowTest, ObjectsOfTheSameTemplateAndTypeAreOfferedOnceAndTheTickedOnesReturned) {
    lns::CreateNetwork(*server, "Multi",
                       lns::ParseDescription(ReadText(testing_support::SourceDir() / "tests" / "data" / "multidev.lnsnet")));
    auto system = server->Networks()->Item("Multi")->Systems()->Item(1);
    auto probe1 = system->Subsystems()->Item("Site")->AppDevices()->Item("Probe1");
    auto run = Run(system, probe1, "Probe", {2, 3});
    EXPECT_EQ(completed, 1);
    // The search raises at least four Progress events.
    EXPECT_GE(progress, 4);
    // The window's own object is offered first, then the other probes. Names keeps order, so the
    // order is checked too.
    EXPECT_EQ(Names(run->Offered()), (std::vector<std::string>{"Probe1/Probe", "Probe3/Probe", "Probe2/Probe"}));
    // The selection lists the ticked rows in the order they were offered.
    EXPECT_EQ(Names(run->Selection()), (std::vector<std::string>{"Probe3/Probe", "Probe2/Probe"}));
    // Closed for good: a window left loaded would keep its program from ending.
    EXPECT_FALSE(run->IsLoaded());
    // No form is left in the loaded list either.
    EXPECT_TRUE(forms::LoadedForms().empty());

    // Cancel returns nothing however much was ticked; the option leaves the own object out.
    EXPECT_TRUE(Run(system, probe1, "Probe", {1, 2}, false)->Selection().empty());
    auto without_own = std::make_shared<MultiDeviceWindow>();
    without_own->System = system;
    without_own->AppDevice = probe1;
    without_own->LonMarkObject = probe1->Interface()->LonMarkObjects()->Item("Probe");
    without_own->ExcludeOwnObject = true;
    // Presses OK with nothing ticked, since only Offered is checked here.
    without_own->SearchCompleted.Connect([w = without_own.get()] { forms::Post([w] { w->cmdOK->UserClick(); }); });
    without_own->ShowModal(nullptr);
    // ExcludeOwnObject drops Probe1 and keeps the order of the others.
    EXPECT_EQ(Names(without_own->Offered()), (std::vector<std::string>{"Probe3/Probe", "Probe2/Probe"}));
}

// Copying can be tried in the demo: the object each plug-in's demo opens has a target of its
// template and type, and a switch channel one of the same profile and switch type as well.
TEST_F(MultiDeviceWindowTest, EveryDemoObjectHasACopyTarget) {
    // The demo network's description lies two folders above the test source folder.
    lns::CreateNetwork(*server, "Demo", lns::ParseDescription(ReadText(
                                            testing_support::SourceDir() / ".." / ".." / "demo" / "network.lnsnet")));
    auto system = server->Networks()->Item("Demo")->Systems()->Item(1);
    auto floor = system->Subsystems()->Item("Building")->Subsystems()->Item("Floor1");
    // Only the switch channel case narrows the offer further, by comparing property values with
    // the window's own object.
    const struct {
        const char* device;
        const char* object;
        std::vector<std::string> targets;
        std::vector<std::string> same_cps;  // what the plug-in also compares before it offers one
    } cases[] = {
        {"OccSensor 1", "Occupancy Sensor", {"OccSensor 2/Occupancy Sensor"}, {}},
        {"ConstLight 1", "Constant Light Controller", {"ConstLight 3/Constant Light Controller"}, {}},
        {"Switch 1", "Switch", {"Switch 3/Switch"}, {}},
        {"Controller 1", "Channel 1", {"Controller 2/Channel 1"}, {"FptIndex", "SwitchType"}},
        {"LightSensor 1", "Light Sensor", {"LightSensor 2/Light Sensor"}, {}},
        {"CmdModule 1", "Command Module", {"CmdModule 3/Command Module"}, {}},
        {"OccController LCD 1", "Occupancy Controller", {"OccController LCD 2/Occupancy Controller"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        auto device = floor->AppDevices()->Item(c.device);
        auto window = std::make_shared<MultiDeviceWindow>();
        window->System = system;
        window->AppDevice = device;
        window->LonMarkObject = device->Interface()->LonMarkObjects()->Item(c.object);
        window->ExcludeOwnObject = true;
        // Cancel is enough, since Offered keeps the search result after the window closes.
        window->SearchCompleted.Connect([w = window.get()] { forms::Post([w] { w->cmdCancel->UserClick(); }); });
        window->ShowModal(nullptr);
        std::vector<std::shared_ptr<lns::LonMarkObject>> admitted;
        for (const auto& target : window->Offered()) {
            bool same = true;
            // With no properties listed, every offered object is admitted.
            for (const auto& cp : c.same_cps) {
                same = same && target->ConfigProperties()->Item(cp)->Value() ==
                                   window->LonMarkObject->ConfigProperties()->Item(cp)->Value();
            }
            if (same) admitted.push_back(target);
        }
        // Exactly one target is expected for each object.
        EXPECT_EQ(Names(admitted), c.targets);
    }
}

TEST_F(MultiDeviceWindowTest, TheDemoNetworkOffersTheSensorAndAHandlerCanRefuseIt) {
    lns::CreateNetwork(*server, "Demo", lns::ParseDescription(ReadText(
                                            testing_support::SourceDir() / ".." / ".." / "demo" / "network.lnsnet")));
    auto system = server->Networks()->Item("Demo")->Systems()->Item(1);
    auto sensor = system->Subsystems()->Item("Building")->Subsystems()->Item("Floor1")->AppDevices()->Item("OccSensor 1");
    // Without ExcludeOwnObject the sensor's own object is offered first and can be chosen.
    auto run = Run(system, sensor, "Occupancy Sensor", {1});
    EXPECT_EQ(Names(run->Selection()), std::vector<std::string>{"OccSensor 1/Occupancy Sensor"});

    auto refusing = std::make_shared<MultiDeviceWindow>();
    refusing->System = system;
    refusing->AppDevice = sensor;
    refusing->LonMarkObject = sensor->Interface()->LonMarkObjects()->Item("Occupancy Sensor");
    std::vector<std::string> asked;
    // Refusing every found object leaves nothing to offer. The handler sees not_validated false on
    // entry and sets it to refuse.
    refusing->ValidateFoundObject.Connect([&](lns::LonMarkObject& object, bool& not_validated) {
        asked.push_back(object.Name());
        EXPECT_FALSE(not_validated);
        not_validated = true;
    });
    refusing->SearchCompleted.Connect([w = refusing.get()] { forms::Post([w] { w->cmdOK->UserClick(); }); });
    refusing->ShowModal(nullptr);
    // Two objects were asked about, both named "Occupancy Sensor": the sensor's own and its one
    // copy target.
    EXPECT_EQ(asked, (std::vector<std::string>{"Occupancy Sensor", "Occupancy Sensor"}));
    EXPECT_TRUE(refusing->Offered().empty());
    // The list control is empty too, not just the Offered vector.
    EXPECT_EQ(refusing->lvwObjects->ItemCount(), 0);
}

// The window opens centred over the program's window, as a dialog of that window, and whole on
// the screen where the program's window stands near an edge; without an owner, in the screen's
// middle.
TEST_F(MultiDeviceWindowTest, ItOpensOverItsOwnerWholeOnTheScreen) {
    auto ui = std::make_shared<forms::ScriptedUi>();
    // A screen of 15360 by 11520 twips, that is 1024 by 768 pixels at 15 twips per pixel.
    ui->ScreenWidthTwips = 15360;
    ui->ScreenHeightTwips = 11520;
    forms::SetUi(ui);
    lns::CreateNetwork(*server, "Multi",
                       lns::ParseDescription(ReadText(testing_support::SourceDir() / "tests" / "data" / "multidev.lnsnet")));
    auto system = server->Networks()->Item("Multi")->Systems()->Item(1);
    auto probe1 = system->Subsystems()->Item("Site")->AppDevices()->Item("Probe1");
    struct Case {
        const char* what;
        bool owned;
        int32_t owner_left, owner_top;
    };
    const Case cases[] = {
        {"owner in the middle", true, 3000, 2000},
        {"owner at the right and bottom edges", true, 12000, 9000},
        {"owner at the top left corner", true, 0, 0},
        {"no owner", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto owner = std::make_shared<forms::Form>("frmMain");
        // The owner is 3000 by 2500 twips, so its centre lies 1500 across and 1250 down from its
        // corner, as used below.
        owner->Move(c.owner_left, c.owner_top, 3000, 2500);
        auto window = std::make_shared<MultiDeviceWindow>();
        window->System = system;
        window->AppDevice = probe1;
        window->LonMarkObject = probe1->Interface()->LonMarkObjects()->Item("Probe");
        int32_t left = -1, top = -1, width = 0, height = 0;
        window->SearchCompleted.Connect([&, w = window.get()] {
            // The geometry is read once the search completes, while the window is shown.
            left = w->Left(), top = w->Top(), width = w->Width(), height = w->Height();
            forms::Post([w] { w->cmdCancel->UserClick(); });
        });
        window->ShowModal(c.owned ? owner.get() : nullptr);
        ASSERT_GT(width, 0);
        EXPECT_GE(left, 0);
        EXPECT_GE(top, 0);
        EXPECT_LE(left + width, ui->ScreenWidthTwips);
        EXPECT_LE(top + height, ui->ScreenHeightTwips);
        // The expected centre is the owner's, or the screen's without an owner. For example, the
        // owner at 12000,9000 has its centre at 13500,10250.
        const int32_t middle_x = c.owned ? c.owner_left + 1500 : ui->ScreenWidthTwips / 2;
        const int32_t middle_y = c.owned ? c.owner_top + 1250 : ui->ScreenHeightTwips / 2;
        // Centring is required only when the window fits around that centre. (width + 1) / 2 gives
        // an odd width its extra twip. In the edge case, a width over about 3720 crosses the right
        // edge (13500 + 1860 = 15360), so only the on-screen checks apply.
        const bool room = middle_x - width / 2 >= 0 && middle_x + (width + 1) / 2 <= ui->ScreenWidthTwips &&
                          middle_y - height / 2 >= 0 && middle_y + (height + 1) / 2 <= ui->ScreenHeightTwips;
        if (room) {
            // Allows one twip either way for the rounding of an odd size.
            EXPECT_LE(std::abs(left + width / 2 - middle_x), 1);
            EXPECT_LE(std::abs(top + height / 2 - middle_y), 1);
        }
    }
}

}  // namespace
