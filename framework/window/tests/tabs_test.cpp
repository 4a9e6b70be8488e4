/*
 * Tests how cTabStrips keeps a snapshot of a form's tab strips and shows or hides tabs through it.
 * StripForm builds two strips and one frame per key number, and the fixture loads the form and
 * adds both strips to a cTabStrips. The tests hide and show tabs by key number through the
 * snapshot, then read the live strip back through StripForm::Captions. The layout tests first call
 * M_Controls::ShowTabStrip and ShowPage so that a page is shown. They then change the tabs and
 * compare that frame's Top and Height with the strip's client area.
 */
#include <string>
#include <vector>

#include "framework/window/cTabStrips.h"
#include "frame_fixture.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/runtime/errors.h"

namespace {

// One strip with the tabs A, B, C, D (keys 0, 1, 3, 4, as on a device's first strip), a second
// strip with one tab, and a frame for every key.
class StripForm : public forms::Form {
public:
    StripForm() : Form("frmStrips") {}
    void CreateControls() override {
        strip = Add<forms::TabStrip>("TabStrip", 0);
        strip->Move(1320, 480, 6000, 3000);
        const char* captions[] = {"A", "B", "C", "D"};
        // The keys skip 2, so no tab on this strip has key number 2;
        // AKeyNumberTheSnapshotLacksIsAMissingObject relies on that gap.
        const int keys[] = {0, 1, 3, 4};
        for (int i = 0; i < 4; ++i) {
            auto& tab = strip->AddTab(0, "KEY:" + std::to_string(keys[i]), captions[i]);
            tab.SetToolTipText(std::string("tip ") + captions[i]);
            // The tag is 100 plus the key, so B carries 101;
            // AHiddenTabReturnsWithItsSnapshotValues reads it back after B was hidden and shown
            // again.
            tab.SetTag(runtime::Variant(100 + keys[i]));
        }
        // The second strip sits at the same place and holds KEY:2, so a cTabStrips built from this
        // form holds two strips.
        other = Add<forms::TabStrip>("TabStrip", 1);
        other->Move(1320, 480, 6000, 3000);
        other->AddTab(0, "KEY:2", "E");
        // Frames 0 to 4 give every key number a page, including 2, which only the second strip
        // uses.
        for (int16_t i = 0; i <= 4; ++i) Add<forms::Frame>("VQFrame", i);
    }
    // Reads the live strip in its display order, not the snapshot, so hidden tabs are absent from
    // the result.
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const auto& tab : strip->Tabs()) captions.push_back(tab->Caption());
        return captions;
    }
    std::shared_ptr<forms::TabStrip> strip, other;
};

class TabsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        form = std::make_shared<StripForm>();
        forms::Load(*form);
        strips = std::make_shared<cTabStrips>();
        // The first strip is added before the other, and its snapshot entry is kept in first for
        // the tests.
        first = strips->Add(*form->strip);
        strips->Add(*form->other);
    }
    std::shared_ptr<StripForm> form;
    std::shared_ptr<cTabStrips> strips;
    std::shared_ptr<cTabStrip> first;
};

using Captions = std::vector<std::string>;

TEST_F(TabsTest, TheSnapshotKnowsEveryTabAndItsStrip) {
    EXPECT_EQ(strips->Count(), 2);
    EXPECT_EQ(strips->Item(*form->strip), first);
    EXPECT_EQ(strips->Item(*form->other)->Tabs()->Count(), 1);
    auto& tabs = *first->Tabs();
    EXPECT_EQ(tabs.Count(), 4);
    EXPECT_EQ(tabs.Parent(), first);
    EXPECT_EQ(first->Parent(), strips);
    // Item counts from 1: Item(3) is the third tab, C, whose key is KEY:3, and Item(5) lies past
    // the four tabs.
    EXPECT_EQ(tabs.Item(3)->Key(), "KEY:3");
    EXPECT_EQ(tabs.Item(3)->Parent().get(), &tabs);
    EXPECT_EQ(tabs.ItemByKey("KEY:4")->Caption(), "D");
    EXPECT_EQ(tabs.ItemByKey("key:4"), nullptr);  // keys compare exactly
    EXPECT_EQ(tabs.Item(5), nullptr);

    // A strip that was never added to the snapshot is not found.
    forms::TabStrip unrelated("TabStrip", 9);
    EXPECT_EQ(strips->Item(unrelated), nullptr);
}

// A step of a sequence: hide or show a key number.
struct Op {
    bool Show;
    int16_t KeyNo;
};

TEST_F(TabsTest, HiddenTabsComeBackAtTheirPlace) {
    struct Case {
        const char* Name;
        std::vector<Op> Ops;
        Captions Expected;
    } cases[] = {
        {"hide B and C", {{false, 1}, {false, 3}}, {"A", "D"}},
        {"then C", {{false, 1}, {false, 3}, {true, 3}}, {"A", "C", "D"}},
        {"then B", {{false, 1}, {false, 3}, {true, 3}, {true, 1}}, {"A", "B", "C", "D"}},
        {"all hidden, shown D B A C",
         {{false, 0}, {false, 1}, {false, 3}, {false, 4}, {true, 4}, {true, 1}, {true, 0}, {true, 3}},
         {"A", "B", "C", "D"}},
        {"the last one goes to the end", {{false, 4}, {true, 4}}, {"A", "B", "C", "D"}},
        {"shown twice", {{true, 1}, {true, 1}}, {"A", "B", "C", "D"}},
        {"hidden twice", {{false, 1}, {false, 1}}, {"A", "C", "D"}},
        {"hiding a number no tab has", {{false, 7}}, {"A", "B", "C", "D"}},
    };
    for (const auto& c : cases) {
        // Each case starts from all four tabs shown, so no case depends on what the one before it
        // left.
        first->ShowTabs({0, 1, 3, 4});
        for (const auto& op : c.Ops) {
            if (op.Show) {
                first->Tabs()->ShowTabByKeyNo(op.KeyNo);
            } else {
                first->Tabs()->HideTabByKeyNo(op.KeyNo);
            }
        }
        EXPECT_EQ(form->Captions(), c.Expected) << c.Name;
    }
}

// The result follows the snapshot order, not the listed order: {3, 0} gives A then C.
TEST_F(TabsTest, ShowTabsLeavesExactlyTheListedTabsInSnapshotOrder) {
    struct Case {
        std::vector<runtime::Variant> Keys;
        Captions Expected;
    } cases[] = {
        {{3, 0}, {"A", "C"}},
        {{4, 1, 0, 3}, {"A", "B", "C", "D"}},
        {{runtime::Variant("4"), runtime::Variant("1")}, {"B", "D"}},
        {{1, 1}, {"B"}},  // a key listed twice is harmless
    };
    for (const auto& c : cases) {
        first->ShowTabs(c.Keys);
        EXPECT_EQ(form->Captions(), c.Expected);
    }
}

TEST_F(TabsTest, AHiddenTabReturnsWithItsSnapshotValues) {
    // While B is shown, a caption set through the snapshot reaches the live tab at once.
    first->Tabs()->ItemByKey("KEY:1")->Caption("B2");
    EXPECT_EQ(form->strip->TabItem("KEY:1").Caption(), "B2");
    first->Tabs()->HideTabByKeyNo(1);
    // Changing a hidden tab's caption changes the snapshot only.
    first->Tabs()->ItemByKey("KEY:3")->Caption("C2");
    first->Tabs()->HideTabByKeyNo(3);
    first->Tabs()->ItemByKey("KEY:3")->Caption("C3");
    // C returns with C3, the value last set while it was hidden, and it takes its snapshot place
    // before D.
    first->Tabs()->ShowTabByKeyNo(3);
    first->Tabs()->ShowTabByKeyNo(1);
    EXPECT_EQ(form->Captions(), (Captions{"A", "B2", "C3", "D"}));
    const forms::Tab& b = form->strip->TabItem("KEY:1");
    EXPECT_EQ(b.ToolTipText(), "tip B");
    EXPECT_EQ(b.Tag().ToString(), "101");
    // Index counts from 1, so B is back in second place, and its tool tip and tag came back from
    // the snapshot too.
    EXPECT_EQ(b.Index(), 2);
}

TEST_F(TabsTest, AKeyNumberTheSnapshotLacksIsAMissingObject) {
    try {
        first->Tabs()->ShowTabByKeyNo(2);
        FAIL() << "no error";
    } catch (const runtime::AutomationError& error) {
        // The test expects an AutomationError with Number 91 for key number 2.
        EXPECT_EQ(error.Number, 91);
    }
}

// A narrow strip: inserting a tab wraps the tabs into a second row.
TEST_F(TabsTest, TheShownPageMovesBelowATabAreaThatGrew) {
    // At width 700 the four tabs no longer fit in one row, while A and B do.
    form->strip->SetWidth(700);
    first->ShowTabs({0, 1});
    int16_t key_no = -1;
    // ShowTabStrip shows strip 0 and writes the key number of its page into key_no; ShowPage then
    // shows that frame.
    M_Controls::ShowTabStrip(0, *form, key_no);
    M_Controls::ShowPage(key_no, *form);
    auto& frame = form->Item<forms::Frame>("VQFrame", key_no);
    int32_t rows_before = form->strip->Rows();
    int32_t top_before = frame.Top();

    first->ShowTabs({0, 1, 3, 4});
    ASSERT_GT(form->strip->Rows(), rows_before);
    // The page keeps a 15-unit overlap at the top and bottom of the client area: a ClientTop of
    // 400 puts the frame at 385, with a height of ClientHeight plus 30.
    EXPECT_EQ(frame.Top(), form->strip->ClientTop() - 15);
    EXPECT_GT(frame.Top(), top_before);
    EXPECT_EQ(frame.Height(), form->strip->ClientHeight() + 30);

    // Hiding tabs one by one until a row is lost takes the page back up: no empty band stays
    // under the tabs.
    first->Tabs()->HideTabByKeyNo(4);
    first->Tabs()->HideTabByKeyNo(3);
    // B is already shown, so this step changes no tab; the strip is back to A and B, as before.
    first->Tabs()->ShowTabByKeyNo(1);
    ASSERT_EQ(form->strip->Rows(), rows_before);
    EXPECT_EQ(frame.Top(), form->strip->ClientTop() - 15);
    EXPECT_EQ(frame.Top(), top_before);
    EXPECT_EQ(frame.Height(), form->strip->ClientHeight() + 30);
}

// Choosing fewer tabs at once takes the strip back to one row: the page follows the tab area up
// and takes the room it left, so no empty band stays under the tabs.
TEST_F(TabsTest, ShownTabsThatNeedFewerRowsTakeThePageUp) {
    form->strip->SetWidth(700);
    first->ShowTabs({0, 1, 3, 4});
    int16_t key_no = -1;
    M_Controls::ShowTabStrip(0, *form, key_no);
    M_Controls::ShowPage(key_no, *form);
    auto& frame = form->Item<forms::Frame>("VQFrame", key_no);
    const int32_t rows_before = form->strip->Rows();
    const int32_t top_before = frame.Top();

    first->ShowTabs({0, 1});
    ASSERT_LT(form->strip->Rows(), rows_before);
    EXPECT_EQ(frame.Top(), form->strip->ClientTop() - 15);
    EXPECT_LT(frame.Top(), top_before);
    EXPECT_EQ(frame.Height(), form->strip->ClientHeight() + 30);
}

TEST_F(TabsTest, AStripNotShownIsNotLaidOutAgain) {
    form->strip->SetWidth(700);
    first->ShowTabs({0});
    int16_t key_no = 0;
    // Strip 1 is shown instead; its only tab, E, has key 2, so ShowPage shows frame 2.
    M_Controls::ShowTabStrip(1, *form, key_no);
    M_Controls::ShowPage(key_no, *form);
    int32_t top = form->Item<forms::Frame>("VQFrame", 2).Top();
    first->ShowTabs({0, 1, 3, 4});
    // Both changes affect only the first strip, which is not shown, so frame 2 keeps its place and
    // page index 2 stays.
    first->Tabs()->ItemByKey("KEY:0")->Caption("A much longer caption");
    EXPECT_EQ(form->Item<forms::Frame>("VQFrame", 2).Top(), top);
    EXPECT_EQ(M_PlugIn_Declarations::gintPageIndex, 2);
}

}  // namespace
