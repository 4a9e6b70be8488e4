// Values the window replaces as a whole, from the device or from a parameter file: what the
// user's unwritten edits and the box the user was in make of them.
#include <string>
#include <vector>

#include "framework/params/device_enums.h"
#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "platform/lns/simulation.h"
#include "rules_fixture.h"

namespace {

class ReplacedValuesTest : public SwitchRulesTest {
protected:
    void ClickTool(const char* tool) const {
        window->ActiveBar->UserClickTool(window->ActiveBar->Band("File").Tool(tool));
    }
    static std::string DeviceCp(const char* name) {
        auto property = Device("Switch 1")->Interface()->LonMarkObjects()->Item(1)->ConfigProperties()->Item(name);
        property->SetFormatSpec("RAW");
        return property->Value();
    }
    void ShowTab(const char* key) const {
        auto& strip = window->Item<forms::TabStrip>("TabStrip", 0);
        strip.UserSelect(strip.TabItem(key));
    }
};

// A read the silent switch does not answer: the red line names the switch, no line says the
// read completed, and the occupancy command chosen stays an edit that OK writes.
TEST_F(ReplacedValuesTest, AFailedReadKeepsTheEditForOk) {
    Open(13);
    ASSERT_EQ(DeviceCp("OccCmdOn"), "0");
    Pick(3, OC_BYPASS);
    lns::SetAnswering(*Device("Switch 1"), false);
    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
    ClickTool("ReadParameters");
    lns::SetAnswering(*Device("Switch 1"), true);

    EXPECT_EQ(Combo("OccCmdOn").Value(), OC_BYPASS);
    EXPECT_EQ(Selected(3), OC_BYPASS);
    EXPECT_TRUE(Changed());
    EXPECT_TRUE(window->VQButtonLine->ApplyEnabled());
    const auto red = RedLines();
    ASSERT_EQ(red.size(), 1u);
    EXPECT_NE(red[0].find("could not be read from \"Switch 1\""), std::string::npos) << red[0];
    int completed = 0;
    for (const auto& line : window->VqLogBox->Lines()) completed += line.Text.ends_with("Reading parameters completed.");
    EXPECT_EQ(completed, 1);  // the start's read only

    window->VQButtonLine->UserOK();
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_EQ(DeviceCp("OccCmdOn"), "2");
}

// The user was in the cycle time box when loading a file whose function greys it: leaving the
// box afterwards checks nothing, and OK writes the file's cycle time.
TEST_F(ReplacedValuesTest, LeavingTheBoxOfBeforeTheLoadLeavesTheFilesValue) {
    Open(13);
    const std::string file = (home.path() / "dual.dat").string();
    Pick(0, 1);  // toggle with dual pushbutton
    ui->AnswerFileDialog(file);
    ClickTool("SaveFile");
    ASSERT_NE(ReadFile(file).find("MinSendTime = 5"), std::string::npos);

    Pick(0, 7);  // dim with pushbutton: the cycle time open
    ShowTab("KEY:1");
    auto& cycle_time = window->Item<forms::TextBox>("TextBox", 5);
    ASSERT_TRUE(forms::user::Focus(cycle_time));
    ui->MessageBoxes.clear();
    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
    ui->AnswerFileDialog(file);
    ClickTool("OpenFile");
    EXPECT_EQ(Selected(0), 1);
    EXPECT_EQ(Text("MinSendTime").Value(), 5);
    EXPECT_FALSE(cycle_time.Enabled());

    // The press on OK takes the focus from wherever it was.
    EXPECT_TRUE(forms::user::Focus(*window->VQButtonLine));
    window->VQButtonLine->UserOK();
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);  // the load's question only
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "Parameters have been changed !\r\n\r\nDo you want to load parameters from file?");
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_EQ(DeviceCp("MinSendTime"), "0\t5");
}

// The same from the device: the read brings the device's function back, which greys the box
// the user was in; leaving it changes nothing, so nothing is left to write.
TEST_F(ReplacedValuesTest, LeavingTheBoxOfBeforeAReadLeavesTheDevicesValue) {
    Open(13);
    Pick(0, 7);
    ShowTab("KEY:1");
    auto& cycle_time = window->Item<forms::TextBox>("TextBox", 5);
    ASSERT_TRUE(forms::user::Focus(cycle_time));
    ui->MessageBoxes.clear();
    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);
    ClickTool("ReadParameters");
    EXPECT_EQ(Selected(0), 0);
    EXPECT_FALSE(cycle_time.Enabled());

    EXPECT_TRUE(forms::user::Focus(*window->VQButtonLine));
    EXPECT_EQ(ui->MessageBoxes.size(), 1u);  // the read's question only
    EXPECT_EQ(Text("MinSendTime").Value(), 5);
    EXPECT_FALSE(Changed());
    window->VQButtonLine->UserOK();
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_EQ(DeviceCp("MinSendTime"), "0\t5");
}

}  // namespace
