/*
 * Builds the test device layer's pages with a PageBuilder and answers the template's calls,
 * recording each call in Calls. Pages 0 to 3 each get a heading at the top, then rows spaced by
 * Row. The logger page adds nothing of its own. The overrides return the answers a test sets
 * (ValuesValid, WriteSucceeds) and fill each combo box with the same two items. Every text box
 * reports a change through ParametersEdited, except while mblnNoEvents is set.
 */
#include "framework/window/testing/TestDeviceWindow.h"

#include "framework/window/page_builder.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "string_tables/test_device_texts.h"

namespace {

// Rows inside a page frame, in twips.
constexpr int32_t kRowTop = 480;
constexpr int32_t kRowHeight = 420;
constexpr PageBuilder::Columns kColumns{.HeadingLeft = 120,
                                        .HeadingWidth = 4800,
                                        .LabelLeft = 240,
                                        .LabelWidth = 2640,
                                        .ValueLeft = 3000,
                                        .ValueWidth = 1800};

// The top of row n in twips. Row 0 is at 480, and row 3 is at 480 + 3 * 420 = 1740.
int32_t Row(int row) { return kRowTop + row * kRowHeight; }

}  // namespace

const forms::StringTable& TestDeviceTexts() { return string_tables::test_device_texts(); }

void TestDeviceWindow::CreatePages() {
    PageBuilder page(*this, kColumns);
    // A tab's key names the page frame it shows. Strip 0 shows frames 0, 1, 3 and 4, and strip 1
    // shows frame 2.
    page.TabStrip(0, {{"KEY:0", "1010"}, {"KEY:1", "1011"}, {"KEY:3", "1012"}, {"KEY:4", "1013"}});
    page.TabStrip(1, {{"KEY:2", "1015"}});
    // The two buttons are keyed "0" and "1", so each one brings up the tab strip of the same
    // index.
    page.PageButtons({1001, 1002});
    // Five frames, indexed 0 to 4. Frame 4 is the logger frame that LoggerFrameIndex names.
    page.Frames(5, static_cast<int32_t>(kFrameHeight));

    // General: 9 controls.
    page.Heading(0, 0, 120, "1020");
    page.Label(0, 0, Row(0), "1021/1022");
    page.Text(0, 0, Row(0));
    page.Label(1, 0, Row(1), "1023/1024");
    page.Text(1, 0, Row(1));
    page.Label(2, 0, Row(2), "1026");
    page.Combo(0, 0, Row(2));
    page.Check(0, 0, Row(3), "1025", true);
    // Row 5 leaves row 4 empty below the check box. The hint is made red and hidden here, so that
    // the layer only has to make it visible.
    auto hint = page.Note(30, 0, Row(5), PageBuilder::kLineHeight, "1090");  // the not-written hint
    hint->SetForeColor(forms::color::Red);
    hint->SetVisible(false);

    // Timing: 10 controls.
    page.Heading(1, 1, 120, "1030");
    page.Label(3, 1, Row(0), "1027");
    page.Text(2, 1, Row(0));
    page.Label(4, 1, Row(1), "1028");
    page.Text(3, 1, Row(1));
    page.Label(5, 1, Row(2), "1029");
    page.Text(4, 1, Row(2));
    page.Label(6, 1, Row(3), "1026");
    page.Combo(1, 1, Row(3));
    page.Check(3, 1, Row(4), "1025", true);

    // Values (monitoring): 10 controls.
    page.Heading(2, 2, 120, "1039");
    page.Label(7, 2, Row(0), "1036");
    page.Text(5, 2, Row(0));
    page.Label(8, 2, Row(1), "1037");
    page.Text(6, 2, Row(1));
    page.Label(9, 2, Row(2), "1038");
    page.Text(7, 2, Row(2));
    page.Label(10, 2, Row(3), "1026");
    page.Combo(2, 2, Row(3));
    page.Check(4, 2, Row(4), "1025", true);

    // Outputs: 11 controls.
    page.Heading(3, 3, 120, "1035");
    page.Label(11, 3, Row(0), "1031");
    page.Combo(3, 3, Row(0));
    page.Label(12, 3, Row(1), "1032");
    page.Combo(4, 3, Row(1));
    page.Label(13, 3, Row(2), "1033");
    page.Combo(5, 3, Row(2));
    page.Check(1, 3, Row(3), "1034", true);
    page.Check(2, 3, Row(4), "1025", true);
    page.Label(14, 3, Row(5), "1027");
    page.Text(8, 3, Row(5));

    // The logger page holds the template's log box only.

    for (auto* control : ControlArray("TextBox")) {
        static_cast<forms::TextBox*>(control)->Change.Connect([this] {
            // While mblnNoEvents is true, a text set by code does not count as an edit.
            if (!mblnNoEvents) ParametersEdited();
        });
    }
}

void TestDeviceWindow::InitForCommand(int32_t Mode) { Calls.push_back("InitForCommand " + std::to_string(Mode)); }

void TestDeviceWindow::SetControls() {
    Calls.push_back("SetControls");
    // The flag is raised only around the SetText call, so the Change handler ignores this value
    // and the template sees no edit.
    mblnNoEvents = true;
    Item<forms::TextBox>("TextBox", 0).SetText("Device 1");
    mblnNoEvents = false;
}

void TestDeviceWindow::FillComboBox(int16_t Index) {
    Calls.push_back("FillComboBox " + std::to_string(Index));
    auto& combo = Item<forms::ComboBox>("ComboBox", Index);
    // Clearing first means a second fill still leaves exactly the two items.
    combo.Clear();
    combo.AddItem("Auto");
    combo.AddItem("Manual");
}

void TestDeviceWindow::SetMonitoring(bool On) { Calls.push_back(std::string("SetMonitoring ") + (On ? "1" : "0")); }

bool TestDeviceWindow::WriteParameters() {
    Calls.push_back("WriteParameters");
    // OnWrite runs before the answer is returned, so a test can change the devices or the window
    // in the middle of a write.
    if (OnWrite) OnWrite();
    return WriteSucceeds;
}

bool TestDeviceWindow::CheckValues() {
    Calls.push_back("CheckValues");
    return ValuesValid;
}
