// Parameter files on the constant light controller: a layout change leaves parameters of the
// other layout bound to boxes that now show another parameter, and loading a file must not let
// them write into those boxes.
#include <map>
#include <string>
#include <vector>

#include "platform/forms/menu_bar.h"
#include "constlight_fixture.h"

namespace {

class ConstLightFileTest : public ConstLightTest {
protected:
    void ClickFileTool(const char* tool) {
        window->ActiveBar->UserClickTool(window->ActiveBar->Band("File").Tool(tool));
    }
    std::map<std::string, int32_t> TextValues() {
        std::map<std::string, int32_t> values;
        for (const char* name : {"LuxSetpoint", "PrimeVal_Value", "LuxHystHigh", "LuxSetpoint2", "LuxHystHigh2",
                                 "SecondOffset", "OnOffHyst"}) {
            values[name] = Text(name)->Value();
        }
        return values;
    }
};

// The demo controller (constant light, two groups: setpoints 600 and 400, thresholds 700 and
// 450, start values 60 % and 30 %) changed to a layout of one group, whose boxes 0, 1 and 5 are
// then shared with the second group's parameters; saved and loaded again, every value and every
// box stays as it was, and OK writes the first group's values.
TEST_F(ConstLightFileTest, LoadingAfterAModeChangeKeepsEachBoxToItsParameter) {
    struct Case {
        const char* Name;
        std::vector<std::pair<int16_t, int32_t>> Choices;  // combo box, value
    } cases[] = {
        {"constant light, one group", {{2, 1}}},
        {"switching, one group", {{0, 0}, {2, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        Open("ConstLight 2");
        for (const auto& [box, value] : c.Choices) Choose(box, value);
        const auto values = TextValues();
        std::map<int16_t, std::string> texts;
        for (int16_t box : {0, 1, 5}) texts[box] = TextBox(box).Text();
        ASSERT_EQ(texts[0], "600");

        const std::string file = (home.path() / "controller.dat").string();
        ui->AnswerFileDialog(file);
        ClickFileTool("SaveFile");
        ui->AnswerMessageBox(forms::MsgBoxResult::Yes);  // the changes made are replaced
        ui->AnswerFileDialog(file);
        ClickFileTool("OpenFile");

        EXPECT_EQ(TextValues(), values);
        for (const auto& [box, text] : texts) EXPECT_EQ(TextBox(box).Text(), text) << "TextBox(" << box << ")";
        PressOK();
        EXPECT_EQ(Get("ConstLight 2", "LuxSetpoint"), "2\t88");
        EXPECT_EQ(Get("ConstLight 2", "PrimeVal"), "120\t1");
    }
}

}  // namespace
