/*
 * Tests of M_Controls layout and page handling on a plain form. LayoutForm sizes the frames,
 * strips, page bar, button line and client area from a frame height, a tab row count and a frame
 * width, with and without a theme, and records the strips in gobjTabStrips. ShowTabStrip and
 * ShowPage park the strips and frames that are not shown and fit the shown frame to its strip.
 * SetPagesForMode, RemovePagesByMask and RemoveButtonBarButton prune the page buttons. Every test
 * runs under FrameTest, so the frame's globals are reset after each one.
 */
#include <string>
#include <vector>

#include "framework/window/cTabStrips.h"
#include "frame_fixture.h"
#include "platform/forms/button_bar.h"
#include "platform/forms/button_line.h"
#include "platform/forms/log_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace {

// The controls the layout places: two strips, three frames (the log box in frame 2), the page
// button bar with a button per strip, the button line, and a few controls to colour.
class PlainFrameForm : public forms::Form {
public:
    PlainFrameForm() : Form("frmPlain") {}
    void CreateControls() override {
        // Strip 0 holds keys 0 and 2, and strip 1 holds key 1. These are the key numbers that
        // ShowTabStrip reports.
        for (int16_t i = 0; i < 2; ++i) Add<forms::TabStrip>("TabStrip", i);
        Item<forms::TabStrip>("TabStrip", 0).AddTab(0, "KEY:0", "General");
        Item<forms::TabStrip>("TabStrip", 0).AddTab(0, "KEY:2", "Logger");
        Item<forms::TabStrip>("TabStrip", 1).AddTab(0, "KEY:1", "Values");
        // The frames start at lefts 6000, 12000 and 18000. Frame 0 keeps 6000 until a strip has
        // been shown, which the parking test relies on.
        for (int16_t i = 0; i < 3; ++i) Add<forms::Frame>("VQFrame", i)->Move(6000 * (i + 1), 600, 4000, 3000);
        // The log box is a child of frame 2, which is the page of key 2. Layout refits it to that
        // frame.
        box = Add<forms::LogBox>("VqLogBox", -1, &Item<forms::Control>("VQFrame", 2));
        box->Move(120, 120, 3000, 2000);
        bar = Add<forms::ButtonBar>("ButtonBar");
        auto& group = bar->AddGroup("Pages");
        group.AddButton("0", "Configuration", runtime::Variant(1001));
        group.AddButton("1", "Monitoring", runtime::Variant(1002));
        line = Add<forms::ButtonLine>("VQButtonLine");
        line->SetHeight(480);
        label = Add<forms::Label>("Label", 0, &Item<forms::Control>("VQFrame", 0));
        text = Add<forms::TextBox>("TextBox", 0, &Item<forms::Control>("VQFrame", 0));
        picture = Add<forms::PictureBox>("Picture", 0, &Item<forms::Control>("VQFrame", 0));
        // The border is set to 1 here so that the colour test can see layout clear it to 0.
        picture->SetBorderStyle(1);
    }
    forms::TabStrip& Strip(int16_t i) { return Item<forms::TabStrip>("TabStrip", i); }
    forms::Control& Frame(int16_t i) { return Item<forms::Control>("VQFrame", i); }

    std::shared_ptr<forms::LogBox> box;
    std::shared_ptr<forms::ButtonBar> bar;
    std::shared_ptr<forms::ButtonLine> line;
    std::shared_ptr<forms::Label> label;
    std::shared_ptr<forms::TextBox> text;
    std::shared_ptr<forms::PictureBox> picture;
};

class LayoutTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        form = std::make_shared<PlainFrameForm>();
        forms::Load(*form);
    }
    std::shared_ptr<PlainFrameForm> form;
};

TEST_F(LayoutTest, GeometryWithAndWithoutThemeRowsAndWidths) {
    struct Case {
        const char* Name;
        bool Theme;
        uint8_t TabRows;
        float FrameWidth;
        int32_t FrameW, StripW, StripH, BarH, LineTop, LineW, ClientW, ClientH;
    } cases[] = {
        {"no theme", false, 1, 0, 5100, 5145, 3945, 4005, 4485, 6495, 6570, 4980},
        {"theme", true, 1, 0, 5100, 5130, 3960, 3990, 4470, 6465, 6570, 4965},
        {"two rows", false, 2, 0, 5100, 5145, 4215, 4275, 4755, 6495, 6570, 5250},
        {"two rows, theme", true, 2, 0, 5100, 5130, 4230, 4260, 4740, 6465, 6570, 5235},
        {"own width", false, 1, 6000, 6000, 6045, 3945, 4005, 4485, 7395, 7455, 4980},
        {"own width, theme", true, 1, 6000, 6000, 6030, 3960, 3990, 4470, 7365, 7440, 4965},
    };
    // One form serves every case, so each LayoutForm call must recompute all sizes. In every row
    // LineTop is BarH + 480 and ClientH is LineTop + 495. A second tab row adds 270 to strip
    // height, bar height, line top and client height. A frame width of 6000 instead of 0 (which
    // gives 5100) widens the frame, strip and line by 900.
    for (const auto& c : cases) {
        ui->Theme = c.Theme;
        M_Controls::LayoutForm(*form, 3600, c.TabRows, c.FrameWidth);
        for (int16_t i = 0; i < 3; ++i) {
            EXPECT_EQ(form->Frame(i).Height(), 3600) << c.Name;
            EXPECT_EQ(form->Frame(i).Width(), c.FrameW) << c.Name;
        }
        for (int16_t i = 0; i < 2; ++i) {
            const auto& strip = form->Strip(i);
            EXPECT_EQ(strip.Left(), 1320) << c.Name;
            EXPECT_EQ(strip.Top(), 480) << c.Name;
            EXPECT_EQ(strip.Width(), c.StripW) << c.Name;
            EXPECT_EQ(strip.Height(), c.StripH) << c.Name;
        }
        EXPECT_EQ(form->bar->Left(), 45);
        EXPECT_EQ(form->bar->Top(), 420);
        EXPECT_EQ(form->bar->Width(), 1200);
        EXPECT_EQ(form->bar->Height(), c.BarH) << c.Name;
        EXPECT_EQ(form->line->Left(), 0);
        EXPECT_EQ(form->line->Top(), c.LineTop) << c.Name;
        EXPECT_EQ(form->line->Width(), c.LineW) << c.Name;
        EXPECT_EQ(form->ScaleWidth(), c.ClientW) << c.Name;
        EXPECT_EQ(form->ScaleHeight(), c.ClientH) << c.Name;
        // The log box keeps its top of 120 and loses 180 more, so it is 3600 - 300 = 3300 high.
        EXPECT_EQ(form->box->Height(), 3600 - 120 - 180) << c.Name;
        // gblnThemeActive records whether the ui had a theme when the layout ran.
        EXPECT_EQ(M_Controls::gblnThemeActive, c.Theme);
    }
}

TEST_F(LayoutTest, PageColourFollowsTheThemeForTheNamedKindsOnly) {
    for (bool theme : {true, false}) {
        ui->Theme = theme;
        // The text box is set to white before each layout and must stay white. Only frames, labels
        // and pictures take the page colour.
        form->text->SetBackColor(forms::color::White);
        M_Controls::LayoutForm(*form, 3600, 1, 0);
        forms::Color page = theme ? forms::color::WindowBackground : forms::color::ButtonFace;
        EXPECT_EQ(form->Frame(1).BackColor(), page);
        EXPECT_EQ(form->label->BackColor(), page);
        EXPECT_EQ(form->picture->BackColor(), page);
        EXPECT_EQ(form->picture->BorderStyle(), 0);
        EXPECT_EQ(form->text->BackColor(), forms::color::White);
    }
}

TEST_F(LayoutTest, TabRowsThatDoNotFitSixteenBitsAreAnOverflow) {
    try {
        // 255 rows must raise automation error 6 instead of producing a size.
        M_Controls::LayoutForm(*form, 3600, 255, 0);
        FAIL() << "no error";
    } catch (const runtime::AutomationError& error) {
        EXPECT_EQ(error.Number, 6);
    }
}

TEST_F(LayoutTest, TheSnapshotHoldsEveryStripInIndexOrder) {
    M_Controls::LayoutForm(*form, 3600, 1, 0);
    // LayoutForm fills gobjTabStrips, and its items are looked up by their strip control.
    auto& strips = *M_PlugIn_Declarations::gobjTabStrips;
    ASSERT_EQ(strips.Count(), 2);
    EXPECT_EQ(strips.Item(form->Strip(0))->Tabs()->Count(), 2);
    EXPECT_EQ(strips.Item(form->Strip(1))->Tabs()->ItemByKey("KEY:1")->Caption(), "Values");
}

TEST_F(LayoutTest, StripsAndPagesAreParkedAndBroughtBack) {
    ui->Theme = false;
    M_Controls::LayoutForm(*form, 3600, 1, 0);
    int16_t key_no = 0;
    M_Controls::ShowPage(0, *form);  // before a strip is shown nothing moves
    EXPECT_EQ(form->Frame(0).Left(), 6000);

    // ShowTabStrip writes the key of the strip's selected tab into key_no. Strip 1's only tab has
    // key 1.
    M_Controls::ShowTabStrip(1, *form, key_no);
    EXPECT_EQ(key_no, 1);
    M_Controls::ShowPage(key_no, *form);
    auto& strip1 = form->Strip(1);
    EXPECT_EQ(form->Strip(0).Left(), -200000);
    EXPECT_FALSE(form->Strip(0).Visible());
    EXPECT_FALSE(form->Strip(0).Enabled());
    // The shown frame starts 45 left of and 15 above the strip's client area, and is 60 wider and
    // 30 taller.
    EXPECT_EQ(form->Frame(1).Left(), strip1.ClientLeft() - 45);
    EXPECT_EQ(form->Frame(1).Top(), strip1.ClientTop() - 15);
    EXPECT_EQ(form->Frame(1).Width(), strip1.ClientWidth() + 60);
    EXPECT_EQ(form->Frame(1).Height(), strip1.ClientHeight() + 30);
    EXPECT_TRUE(form->Frame(1).Visible());
    // A parked control sits at left -200000 and is hidden and disabled.
    for (int16_t parked : {0, 2}) {
        EXPECT_EQ(form->Frame(parked).Left(), -200000);
        EXPECT_FALSE(form->Frame(parked).Visible());
        EXPECT_FALSE(form->Frame(parked).Enabled());
    }
    // gintPageIndex records the key of the page last shown.
    EXPECT_EQ(M_PlugIn_Declarations::gintPageIndex, 1);

    // Back to strip 0 and its logger page: the log box follows its frame.
    M_Controls::ShowTabStrip(0, *form, key_no);
    EXPECT_EQ(key_no, 0);
    // The first call reported key 0. After KEY:2 is selected, the same strip reports 2.
    form->Strip(0).TabItem("KEY:2").SetSelected(true);
    M_Controls::ShowTabStrip(0, *form, key_no);
    EXPECT_EQ(key_no, 2);
    M_Controls::ShowPage(key_no, *form);
    EXPECT_EQ(form->Strip(0).Left(), 1320);
    EXPECT_TRUE(form->Strip(0).Visible() && form->Strip(0).Enabled());
    EXPECT_EQ(form->Strip(1).Left(), -200000);
    EXPECT_TRUE(form->Frame(2).Visible() && form->Frame(2).Enabled());
    EXPECT_EQ(form->Frame(1).Left(), -200000);
    // The log box is refitted to frame 2: its height loses 120 + 180 and its width loses 240.
    EXPECT_EQ(form->box->Height(), form->Frame(2).Height() - 120 - 180);
    EXPECT_EQ(form->box->Width(), form->Frame(2).Width() - 240);
}

TEST_F(LayoutTest, AStripWithoutASelectedTabLeavesTheKeyNumber) {
    // With no tabs there is no selected tab, so key_no keeps the 7 it held.
    form->Strip(1).ClearTabs();
    int16_t key_no = 7;
    M_Controls::ShowTabStrip(1, *form, key_no);
    EXPECT_EQ(key_no, 7);
}

// A bar with one button per page kind, in an order that differs from the mask bits.
std::unique_ptr<forms::ButtonBar> PageBar() {
    // The buttons have keys "0" to "4" and tags 1001 to 1005. The last tag is a string, and
    // Remaining reads it through CInt like the numeric ones.
    auto bar = std::make_unique<forms::ButtonBar>("ButtonBar");
    auto& group = bar->AddGroup("Pages");
    group.AddButton("0", "", runtime::Variant(1001));
    group.AddButton("1", "", runtime::Variant(1002));
    group.AddButton("2", "", runtime::Variant(1003));
    group.AddButton("3", "", runtime::Variant(1004));
    group.AddButton("4", "", runtime::Variant("1005"));
    return bar;
}

// Collects the tags of group 1 in order. Buttons are indexed from 1 to ButtonCount inclusive.
std::vector<int> Remaining(const forms::ButtonBar& bar) {
    std::vector<int> tags;
    const auto& group = bar.Group(1);
    for (int16_t i = 1; i <= group.ButtonCount(); ++i) tags.push_back(runtime::CInt(group.Button(i).Tag()));
    return tags;
}

using PageButtonsTest = FrameTest;

TEST_F(PageButtonsTest, PagesByModeAndDeviceAnswer) {
    struct Case {
        int32_t Mode;
        bool Answers;
        std::vector<int> Remaining;
    } cases[] = {
        {1, true, {1001, 1002, 1003, 1004, 1005}},
        {1, false, {1001, 1005}},
        {2, true, {1004}},
        {3, true, {1002}},
        {4, true, {1003}},
        {100, true, {1001, 1005}},
        {0, false, {1001, 1002, 1003, 1004, 1005}},
        {7, false, {1001, 1002, 1003, 1004, 1005}},
    };
    // In mode 1 the device is asked. True keeps all five buttons, while false leaves 1001 and
    // 1005, the same as mode 100. Modes 2, 3 and 4 each keep a single button, and modes 0 and 7
    // remove nothing.
    for (const auto& c : cases) {
        auto bar = PageBar();
        int asked = 0;
        M_Controls::SetPagesForMode(*bar, c.Mode, [&] {
            ++asked;
            return c.Answers;
        });
        EXPECT_EQ(Remaining(*bar), c.Remaining) << "mode " << c.Mode;
        // The callback is asked exactly once in mode 1 and never in any other mode.
        EXPECT_EQ(asked, c.Mode == 1 ? 1 : 0) << "mode " << c.Mode;
    }
}

TEST_F(PageButtonsTest, MasksSkipKindsTheBarLacks) {
    auto bar = PageBar();
    M_Controls::ReadButtonBarButtons(*bar);
    bar->Group(1).RemoveButton(std::string("3"));  // Calibration is gone already
    // One kind in the mask was already removed by hand and is skipped without error. The other
    // kind removes the button tagged 1003.
    M_Controls::RemovePagesByMask(*bar, 16 | 8);
    EXPECT_EQ(Remaining(*bar), (std::vector<int>{1001, 1002, 1005}));
    M_Controls::RemoveButtonBarButton(*bar, 9);  // no such key: nothing
    // Key 1 removes the button tagged 1002, while key 9 matched nothing and changed nothing.
    M_Controls::RemoveButtonBarButton(*bar, 1);
    EXPECT_EQ(Remaining(*bar), (std::vector<int>{1001, 1005}));
}

TEST_F(PageButtonsTest, MoreThanFiveButtonsIsASubscriptError) {
    auto bar = PageBar();
    // A sixth button in the group makes ReadButtonBarButtons raise error 9.
    bar->Group(1).AddButton("5", "", runtime::Variant(1001));
    try {
        M_Controls::ReadButtonBarButtons(*bar);
        FAIL() << "no error";
    } catch (const runtime::AutomationError& error) {
        EXPECT_EQ(error.Number, 9);
    }
}

}  // namespace
