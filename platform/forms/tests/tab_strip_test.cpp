/*
 * Tests the tab strip model. It covers tab order and keys, wrapping captions onto rows, the single
 * selection, and the error numbers for bad indexes and keys. The fixture builds each strip so that
 * its four tabs exactly fill one row, which makes any growth in a caption or shrink in width
 * visible as an extra row. Layout is measured with TextWidth, so the expected positions follow
 * from the model's own text metrics.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/errors.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_metrics.h"
#include "platform/runtime/errors.h"
#include "platform/forms/tests/forms_fixture.h"

namespace {

using namespace forms;

class TabStripTest : public forms_testing::FormsTest {
protected:
    // A strip whose four captions just fit one row: each tab is its caption's width and the
    // padding.
    std::shared_ptr<TabStrip> MakeStrip() {
        auto strip = std::make_shared<TabStrip>("TabStrip", 0);
        int32_t row = 0;
        for (const char* key : {"A", "B", "C", "D"}) {
            row += TextWidth(strip->Font(), std::string("Tab") + key) + TabStrip::CaptionPadding;
        }
        // Width is two borders plus the summed tab widths, leaving no spare pixel, so lengthening
        // any caption forces a wrap.
        strip->Move(1320, 480, 2 * TabStrip::Border + row, 3000);
        for (const char* key : {"A", "B", "C", "D"})
            strip->AddTab(-1, std::string("KEY:") + key, std::string("Tab") + key);
        return strip;
    }

    // Also asserts that each tab's Index equals its 1-based position, so removals and inserts must
    // renumber the tabs that follow.
    static std::vector<std::string> Keys(const TabStrip& strip) {
        std::vector<std::string> keys;
        for (int16_t i = 1; i <= strip.TabCount(); ++i) {
            EXPECT_EQ(strip.TabItem(i).Index(), i);
            keys.push_back(strip.TabItem(i).Key());
        }
        return keys;
    }
};

// Removing by key and then by index shows that indexes shift at once: after B goes, C is tab 2.
TEST_F(TabStripTest, RemovedTabsComeBackAtTheirPlace) {
    auto strip = MakeStrip();
    strip->RemoveTab("KEY:B");
    strip->RemoveTab(2);  // C, now second
    EXPECT_EQ(Keys(*strip), (std::vector<std::string>{"KEY:A", "KEY:D"}));
    strip->AddTab(2, "KEY:C", "TabC");
    EXPECT_EQ(Keys(*strip), (std::vector<std::string>{"KEY:A", "KEY:C", "KEY:D"}));
    EXPECT_EQ(strip->TabItem("key:c").Caption(), "TabC");  // keys match without case
}

TEST_F(TabStripTest, CaptionsThatNoLongerFitWrapAndMoveTheClientAreaDown) {
    auto strip = MakeStrip();
    ASSERT_EQ(strip->Rows(), 1);
    const int32_t top = strip->ClientTop();
    const int32_t height = strip->ClientHeight();
    std::vector<std::string> changes;
    strip->AddChangeHook([&](Control&, std::string_view p) { changes.emplace_back(p); });

    strip->TabItem(2).SetCaption("Much longer title");  // C and D go to a second row
    EXPECT_EQ(strip->Rows(), 2);
    // Each extra row moves the client area down by one RowHeight and shortens it by the same
    // amount.
    EXPECT_EQ(strip->ClientTop(), top + TabStrip::RowHeight);
    EXPECT_EQ(strip->ClientHeight(), height - TabStrip::RowHeight);
    // Rows count from 0, so the first tab on the second row has Row 1 and starts again at the left
    // border.
    EXPECT_EQ(strip->TabItem(3).Row(), 1);
    EXPECT_EQ(strip->TabItem(3).Left(), TabStrip::Border);
    EXPECT_THAT(changes, ::testing::Contains("Rows"));

    strip->TabItem(2).SetCaption("TabB");
    EXPECT_EQ(strip->Rows(), 1);
    EXPECT_EQ(strip->ClientTop(), top);

    // A narrower strip wraps too, one tab at least per row.
    strip->SetWidth(100);
    // A width of 100 is narrower than any tab, yet every tab still gets a row of its own, which
    // gives four rows.
    EXPECT_EQ(strip->Rows(), 4);
}

TEST_F(TabStripTest, SelectionStaysOnOneTab) {
    auto strip = MakeStrip();
    int clicks = 0;
    strip->Click.Connect([&] { ++clicks; });
    EXPECT_EQ(strip->SelectedItem()->Key(), "KEY:A");  // the first tab added

    // Selecting from code raises Click once and clears the previous selection.
    strip->TabItem("KEY:C").SetSelected(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(strip->TabItem(3).Selected());
    EXPECT_FALSE(strip->TabItem(1).Selected());

    // Removing the selected tab selects the one that takes its place.
    strip->RemoveTab("KEY:C");
    EXPECT_EQ(strip->SelectedItem()->Key(), "KEY:D");

    // A user's click can be refused before it changes the selection.
    strip->BeforeClick.Connect([](bool& cancel) { cancel = true; });
    // UserSelect consults BeforeClick first; the cancel keeps D selected.
    strip->UserSelect(strip->TabItem(1));
    EXPECT_EQ(strip->SelectedItem()->Key(), "KEY:D");
}

TEST_F(TabStripTest, BadIndexesAndKeysRaiseTheirErrors) {
    auto strip = MakeStrip();
    // Tab indexes are 1-based, so 0, 5 (with four tabs) and an insert at 9 are out of bounds; keys
    // compare without case, so "key:a" collides with "KEY:A".
    const std::vector<std::pair<int32_t, std::function<void()>>> cases = {
        {err::KeyNotUnique, [&] { strip->AddTab(-1, "key:a", "again"); }},
        {err::IndexOutOfBounds, [&] { strip->AddTab(9, "KEY:E", "E"); }},
        {err::IndexOutOfBounds, [&] { strip->TabItem(0); }},
        {err::IndexOutOfBounds, [&] { strip->RemoveTab(5); }},
        {err::ElementNotFound, [&] { strip->RemoveTab("KEY:X"); }},
    };
    for (const auto& [number, act] : cases) {
        try {
            act();
            ADD_FAILURE() << "no error " << number;
        } catch (const runtime::AutomationError& e) {
            EXPECT_EQ(e.Number, number);
        }
    }
    // Every failing call leaves the strip unchanged.
    EXPECT_EQ(strip->TabCount(), 4);
}

}  // namespace
