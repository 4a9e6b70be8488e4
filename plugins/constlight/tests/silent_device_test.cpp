// A controller that stops answering: a start shows nothing it could not read, and a read that
// fails keeps the choices the window alone holds, so that what OK writes is still what the user
// chose.
#include <sstream>
#include <string>
#include <vector>

#include "platform/forms/menu_bar.h"
#include "platform/forms/tab_strip.h"
#include "constlight_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

class ConstLightSilentTest : public ConstLightTest {
  protected:
    void ReadParameters() {
        window->ActiveBar->UserClickTool(window->ActiveBar->Band("File").Tool("ReadParameters"));
    }
    static void Answering(const std::string& device, bool answers) { lns::SetAnswering(*Device(device), answers); }
};

// "reset automatic" with "set default value" has no property: it puts the threshold just above
// the setpoint when the set is written. A read the silent device fails must leave it as ticked
// as the other edits, or OK writes the threshold the device held.
TEST_F(ConstLightSilentTest, AFailedReadKeepsResetAutomaticForOk) {
    std::ostringstream out, err;
    const std::vector<std::string> set = {"set",         "Demo", "ConstLight 1", kObject,
                                          "LuxHystHigh", "800",  "--format",     "UNSIGNED"};
    ASSERT_EQ(lnsnet::Run(set, out, err), 0) << err.str();
    Open("ConstLight 1");
    ASSERT_EQ(Combo("CtrlMode")->Value(), M_PlugInSpecific_Declarations::CL_ONOFF);  // no mode record yet
    ASSERT_EQ(Text("LuxSetpoint")->ValueCalc(), 500.0f);
    Choose(2, 2);
    M_Controls::ShowPage(2, *window);
    ASSERT_TRUE(forms::user::Click(CheckBox(3)));
    ASSERT_TRUE(Option(2).Value());

    Answering("ConstLight 1", false);
    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);  // read over the changes
    ReadParameters();
    EXPECT_EQ(CheckBox(3).Value(), 1);
    EXPECT_TRUE(Option(2).Value());
    EXPECT_TRUE(Option(2).Enabled());
    EXPECT_TRUE(Option(3).Enabled());
    EXPECT_EQ(Combo("DiscLevels")->Value(), 2);
    EXPECT_TRUE(decl::gblnParametersChanged);
    EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());

    Answering("ConstLight 1", true);
    window->VQButtonLine->UserOK();
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_EQ(Get("ConstLight 1", "LuxHystHigh", "UNSIGNED"), "501");
}

// Started on a silent controller, the window shows none of the set and offers none of its own
// choices: the tolerance boxes would show a hysteresis nobody read, and "reset automatic" would
// mark a change that nothing can write. Read parameters brings them once the device answers.
TEST_F(ConstLightSilentTest, AStartOnASilentDeviceOffersNoChoiceOfItsOwnUntilARead) {
    Answering("ConstLight 1", false);
    Open("ConstLight 1");
    ASSERT_TRUE(window->Visible());
    EXPECT_TRUE(ui->MessageBoxes.empty());
    for (int16_t box = 0; box <= 13; ++box) {
        EXPECT_FALSE(TextBox(box).Enabled()) << "TextBox(" << box << ")";
        EXPECT_EQ(TextBox(box).Text(), "") << "TextBox(" << box << ")";
    }
    for (int16_t index = 0; index <= 3; ++index) {
        EXPECT_FALSE(CheckBox(index).Enabled()) << "CheckBox(" << index << ")";
        EXPECT_FALSE(Option(index).Enabled()) << "OptionButton(" << index << ")";
    }

    Answering("ConstLight 1", true);
    ReadParameters();
    EXPECT_TRUE(TextBox(10).Enabled());
    EXPECT_EQ(TextBox(10).Text(), "30");  // the hysteresis, raw 60, at the factor of a level
    M_Controls::ShowPage(3, *window);
    ASSERT_TRUE(forms::user::Click(CheckBox(2)));
    EXPECT_TRUE(Option(0).Value());
    EXPECT_TRUE(Option(1).Enabled());
}

// Started on a silent controller (the demo's second holds two constant groups), the window is
// laid out for one combination: never the inner group's tab beside the lamp group of one group.
// The read lays it out for the values read.
TEST_F(ConstLightSilentTest, ASilentStartShowsTheTabsOfOneLayout) {
    struct Case {
        int16_t Language;
        std::vector<std::string> Silent, Read;
    };
    const Case cases[] = {
        {0,
         {"Operation mode", "Control mode", "Lamp group", "Logger"},
         {"Operation mode", "Control mode", "Inner lamp group", "Outer lamp group", "Logger"}},
        {1000,
         {"Betriebsart", "Regelung", "Lichtgruppe", "Logger"},
         {"Betriebsart", "Regelung", "Innere Gruppe", "Äußere Gruppe", "Logger"}},
    };
    const auto tabs = [this] {
        std::vector<std::string> captions;
        for (const auto& tab : window->Item<forms::TabStrip>("TabStrip", 0).Tabs()) captions.push_back(tab->Caption());
        return captions;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        StoreLanguage(c.Language);
        Restart();
        Answering("ConstLight 2", false);
        Open("ConstLight 2");
        ASSERT_TRUE(window->Visible());
        EXPECT_EQ(tabs(), c.Silent);
        Answering("ConstLight 2", true);
        ReadParameters();
        ASSERT_TRUE(window->Parameters()->AllValuesRead());
        EXPECT_EQ(tabs(), c.Read);
    }
}

}  // namespace
