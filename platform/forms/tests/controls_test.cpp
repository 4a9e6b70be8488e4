// The outside controls and the list controls: members the windows use, and what a user's
// action on them raises.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/button_bar.h"
#include "platform/forms/button_line.h"
#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/log_box.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/progress_bar_dispatch.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/text_metrics.h"
#include "platform/runtime/errors.h"
#include "platform/forms/tests/forms_fixture.h"

namespace {

using namespace forms;
using ::testing::ElementsAre;

class ControlsTest : public forms_testing::FormsTest {};

TEST_F(ControlsTest, ChangeHooksSeeEveryChangeAndNothingElse) {
    TextBox txt("txt");
    std::vector<std::string> seen;
    const auto id = txt.AddChangeHook([&](Control&, std::string_view p) { seen.emplace_back(p); });
    txt.SetText("a");
    txt.SetText("a");
    txt.SetForeColor(color::Red);
    txt.SetForeColor(color::Red);
    txt.Move(10, 20, 30, 40);
    txt.RemoveChangeHook(id);
    txt.SetVisible(false);
    EXPECT_THAT(seen, ElementsAre("Text", "ForeColor", "Left", "Top", "Width", "Height"));
}

TEST_F(ControlsTest, MenuBarToolsClickOnlyWhenShownAndAvailable) {
    MenuBar bar("ActiveBar");
    auto& file = bar.AddBand("File");
    auto& open = file.AddTool("OpenFile", "&Load from file");
    auto& quit = file.AddTool("Quit");
    file.AddTool("FileSeperator").SetSeparator(true);
    std::vector<std::string> clicked;
    bar.ToolClick.Connect([&](MenuTool& t) { clicked.push_back(t.Name()); });

    EXPECT_TRUE(bar.UserClickTool(open));
    open.SetEnabled(false);
    EXPECT_FALSE(bar.UserClickTool(open));
    quit.SetVisible(false);
    EXPECT_FALSE(bar.UserClickTool(quit));
    EXPECT_FALSE(bar.UserClickTool(file.Tool("fileseperator")));
    EXPECT_THAT(clicked, ElementsAre("OpenFile"));
    EXPECT_EQ(&bar.Band("file").Tool("QUIT"), &quit);
    EXPECT_THROW(file.Tool("Missing"), runtime::AutomationError);

    bar.AddBand("SysCustomize");
    bar.BandOpen.Connect([](MenuBand& b, bool& refuse) { refuse = b.Name() == "SysCustomize"; });
    EXPECT_FALSE(bar.UserOpenBand(bar.Band("SysCustomize")));
    EXPECT_TRUE(bar.UserOpenBand(file));

    bar.RecalcLayout();
    EXPECT_EQ(bar.LayoutCount(), 1);
}

TEST_F(ControlsTest, ButtonBarSelectsHitsAndClicks) {
    ButtonBar bar("ButtonBar");
    bar.Move(45, 420, 1200, 4000);
    auto& group = bar.AddGroup("G", "Pages", "1000");
    group.AddButton("0", "Configuration", "1001");
    group.AddButton("1", "Monitoring", "1002");
    std::vector<std::string> clicked;
    bar.ButtonClick.Connect([&](BarButton& b) { clicked.push_back(b.Key()); });

    BarButton* hit_button = nullptr;
    EXPECT_EQ(bar.HitTest(100, 100, &hit_button), hit::GroupCaption);
    EXPECT_EQ(bar.HitTest(100, ButtonBar::GroupCaptionHeight + ButtonBar::ButtonHeight + 10, &hit_button),
              hit::Button);
    ASSERT_NE(hit_button, nullptr);
    EXPECT_EQ(hit_button->Key(), "1");
    EXPECT_EQ(bar.HitTest(100, 3900), hit::Nothing);
    EXPECT_EQ(bar.HitTest(-1, 100), hit::Nothing);

    group.Button(1).SetSelected(true);
    EXPECT_TRUE(group.Button("0").Selected());
    bar.UserClickButton(group.Button("1"));
    EXPECT_EQ(bar.SelectedButton(), &group.Button(2));
    EXPECT_FALSE(group.Button(1).Selected());
    EXPECT_THAT(clicked, ElementsAre("1"));

    // Removing the selected button leaves no selection behind.
    group.RemoveButton("1");
    EXPECT_EQ(bar.SelectedButton(), nullptr);
    EXPECT_EQ(group.ButtonCount(), 1);
}

TEST_F(ControlsTest, ButtonLineAppliesOnlyWhileEnabled) {
    ButtonLine line("VQButtonLine");
    int applied = 0, ok = 0;
    line.Apply.Connect([&] { ++applied; });
    line.OK.Connect([&] { ++ok; });
    EXPECT_FALSE(line.UserApply());
    line.SetApplyEnabled(true);
    EXPECT_TRUE(line.UserApply());
    line.UserOK();
    line.SetStatusText("Ready.");
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(line.StatusText(), "Ready.");
}

TEST_F(ControlsTest, ProgressBarKeepsItsValueInRange) {
    ProgressBar bar("VQpgb");
    bar.SetMax(10);
    bar.SetValue(12);
    EXPECT_EQ(bar.Value(), 10);
    bar.SetValue(-3);
    EXPECT_EQ(bar.Value(), 0);
    bar.SetValue(5);
    bar.SetMax(4);
    EXPECT_EQ(bar.Value(), 4);
    EXPECT_DOUBLE_EQ(bar.Fraction(), 1.0);
}

TEST_F(ControlsTest, ProgressBarIsReachableByDispatchId) {
    auto bar = std::make_shared<ProgressBar>("VQpgb");
    auto dispatch = ProgressBarDispatch(bar);
    dispatch->Let(progress_dispid::Max, runtime::Variant(int16_t{50}));
    dispatch->Let(progress_dispid::Value, runtime::Variant(int32_t{20}));
    dispatch->Let(progress_dispid::Text, runtime::Variant("Loading"));
    dispatch->Let(progress_dispid::BarColor, runtime::Variant(static_cast<int32_t>(RGB(0, 0, 255))));
    EXPECT_EQ(bar->Max(), 50);
    EXPECT_EQ(bar->Value(), 20);
    EXPECT_EQ(bar->Text(), "Loading");
    EXPECT_EQ(bar->BarColor(), RGB(0, 0, 255));
    EXPECT_EQ(dispatch->Get(progress_dispid::Min).ToInt32(), 0);
    EXPECT_EQ(dispatch->Get("value").ToInt32(), 20);
    bar.reset();
    EXPECT_THROW(dispatch->Get(progress_dispid::Value), runtime::AutomationError);
}

TEST_F(ControlsTest, ListViewItemsSubItemsAndChecks) {
    ListView view("lvwTasks");
    view.SetCheckboxes(true);
    view.AddColumn(-1, "task", "Task");
    view.AddColumn(-1, "date", "Date");
    auto& first = view.AddItem(-1, "K1", "Call back");
    first.SetSubItem(1, "12.12.2026");
    auto& second = view.AddItem(1, "K2", "Order parts");
    EXPECT_EQ(first.Index(), 2);
    EXPECT_EQ(second.Index(), 1);
    EXPECT_EQ(view.Item("k1").SubItem(1), "12.12.2026");
    EXPECT_EQ(second.SubItem(1), "");
    EXPECT_THROW(first.SetSubItem(2, "no such column"), runtime::AutomationError);

    std::vector<std::string> checked;
    view.ItemCheck.Connect([&](ListItem& i) { checked.push_back(i.Key() + (i.Checked() ? "+" : "-")); });
    view.UserCheckItem(first);
    view.UserCheckItem(first);
    EXPECT_THAT(checked, ElementsAre("K1+", "K1-"));

    view.UserClickItem(second);
    EXPECT_EQ(view.SelectedItem(), &second);
    view.RemoveItem("K2");
    EXPECT_EQ(view.SelectedItem(), nullptr);
    EXPECT_EQ(view.Item(1).Key(), "K1");
}

// Keys follow the letter-case rule of every other key, accented letters included.
TEST_F(ControlsTest, ItemKeysMatchWithoutRegardToLetterCase) {
    ListView view("lvwRooms");
    auto& kitchen = view.AddItem(-1, "Küche", "Kitchen");
    EXPECT_EQ(&view.Item("KÜCHE"), &kitchen);
    EXPECT_THROW(view.AddItem(-1, "küche", "Kitchen again"), runtime::AutomationError);
    EXPECT_THROW(view.Item("Kuche"), runtime::AutomationError);
}

TEST_F(ControlsTest, AutoSizedLabelsFollowTheirCaption) {
    Label label("lbl", 0);
    label.SetFont({"Arial", 8.25f});
    label.SetAutoSize(true);
    label.SetCaption("abcd");
    EXPECT_EQ(label.Width(), TextWidth(label.Font(), "abcd"));
    EXPECT_EQ(label.Height(), TextHeight(label.Font()));
}

TEST_F(ControlsTest, AlignedPictureBoxesFollowTheFormsSize) {
    // A button column along the right edge of a dialog, over the whole client height.
    auto form = std::make_shared<Form>("frmError");
    form->SetBorderStyle(form_border::FixedDialog);
    form->Move(0, 0, 4215 + form->NonClientWidth(), 1365);
    auto buttons = form->Add<PictureBox>("picButtons");
    buttons->SetWidth(1260);
    buttons->SetAlign(align::Right);
    EXPECT_EQ(buttons->Left(), 4215 - 1260);
    EXPECT_EQ(buttons->Height(), 1365 - form->NonClientHeight());
    form->SetHeight(2310);
    EXPECT_EQ(buttons->Height(), 2310 - form->NonClientHeight());
    buttons->SetWidth(1000);
    EXPECT_EQ(buttons->Left(), 4215 - 1000);
    EXPECT_THROW(buttons->SetAlign(5), runtime::AutomationError);
}

TEST_F(ControlsTest, LogBoxKeepsTheNewestLines) {
    LogBox box("VqLogBox");
    box.MaxLines = 2;
    box.AddLine("one", color::Red);
    box.AddLine("two");
    box.AddLine("three", RGB(0, 0x80, 0));
    ASSERT_EQ(box.Lines().size(), 2u);
    EXPECT_EQ(box.Lines()[0].Text, "two");
    EXPECT_EQ(box.Lines()[1].LineColor, RGB(0, 0x80, 0));
    EXPECT_TRUE(box.Lines()[1].Flag);
}

}  // namespace
