#include "framework/window/testing/TestDeviceWindow.h"

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "string_tables/test_device_texts.h"

namespace {

// Rows inside a page frame, in twips.
constexpr int32_t kRowTop = 480;
constexpr int32_t kRowHeight = 420;
constexpr int32_t kLabelLeft = 240;
constexpr int32_t kLabelWidth = 2640;
constexpr int32_t kFieldLeft = 3000;
constexpr int32_t kFieldWidth = 1800;

int32_t Row(int row) { return kRowTop + row * kRowHeight; }

}  // namespace

const forms::StringTable& TestDeviceTexts() { return string_tables::test_device_texts(); }

void TestDeviceWindow::CreatePages() {
    auto& general = *Add<forms::TabStrip>("TabStrip", 0);
    struct TabSpec {
        const char* Key;
        const char* Tag;
    };
    for (auto [key, tag] : {TabSpec{"KEY:0", "1010"}, TabSpec{"KEY:1", "1011"}, TabSpec{"KEY:3", "1012"},
                            TabSpec{"KEY:4", "1013"}}) {
        general.AddTab(0, key, "+tab").SetTag(runtime::Variant(tag));
    }
    auto& values = *Add<forms::TabStrip>("TabStrip", 1);
    values.AddTab(0, "KEY:2", "+tab").SetTag(runtime::Variant("1015"));

    auto& pages = ButtonBar->Group(1);
    pages.AddButton("0", "", runtime::Variant(1001));
    pages.AddButton("1", "", runtime::Variant(1002));

    forms::Control* frames[5];
    for (int16_t i = 0; i < 5; ++i) {
        frames[i] = Add<forms::Frame>("VQFrame", i).get();
        frames[i]->Move(6000 * (i + 1), 600, 5100, 3600);  // designed side by side
    }

    auto heading = [&](int16_t index, forms::Control* frame, const char* tag) {
        auto line = Add<forms::HeadingLine>("VQLines", index, frame);
        line->Move(120, 120, 4800, 300);
        line->SetTag(tag);
    };
    auto label = [&](int16_t index, forms::Control* frame, int row, const char* tag) {
        auto lbl = Add<forms::Label>("Label", index, frame);
        lbl->Move(kLabelLeft, Row(row), kLabelWidth, 300);
        lbl->SetCaption("+label");
        lbl->SetTag(tag);
    };
    auto text = [&](int16_t index, forms::Control* frame, int row, const char* tag) {
        auto box = Add<forms::TextBox>("TextBox", index, frame);
        box->Move(kFieldLeft, Row(row), kFieldWidth, 315);
        box->SetTag(tag);
    };
    auto combo = [&](int16_t index, forms::Control* frame, int row) {
        auto box = Add<forms::ComboBox>("ComboBox", index, frame);
        box->Move(kFieldLeft, Row(row), kFieldWidth, 315);
    };
    auto check = [&](int16_t index, forms::Control* frame, int row, const char* tag) {
        auto box = Add<forms::CheckBox>("CheckBox", index, frame);
        box->Move(kLabelLeft, Row(row), 4560, 300);
        box->SetCaption("+check");
        box->SetTag(tag);
    };

    // General: 9 controls.
    heading(0, frames[0], "1020");
    label(0, frames[0], 0, "1021/1022");
    text(0, frames[0], 0, "");
    label(1, frames[0], 1, "1023/1024");
    text(1, frames[0], 1, "");
    label(2, frames[0], 2, "1026");
    combo(0, frames[0], 2);
    check(0, frames[0], 3, "1025");
    auto hint = Add<forms::Label>("Label", 30, frames[0]);  // the not-written hint
    hint->Move(kLabelLeft, Row(5), 4560, 300);
    hint->SetTag("1090");
    hint->SetForeColor(forms::color::Red);
    hint->SetVisible(false);

    // Timing: 10 controls.
    heading(1, frames[1], "1030");
    label(3, frames[1], 0, "1027");
    text(2, frames[1], 0, "");
    label(4, frames[1], 1, "1028");
    text(3, frames[1], 1, "");
    label(5, frames[1], 2, "1029");
    text(4, frames[1], 2, "");
    label(6, frames[1], 3, "1026");
    combo(1, frames[1], 3);
    check(3, frames[1], 4, "1025");

    // Values (monitoring): 10 controls.
    heading(2, frames[2], "1039");
    label(7, frames[2], 0, "1036");
    text(5, frames[2], 0, "");
    label(8, frames[2], 1, "1037");
    text(6, frames[2], 1, "");
    label(9, frames[2], 2, "1038");
    text(7, frames[2], 2, "");
    label(10, frames[2], 3, "1026");
    combo(2, frames[2], 3);
    check(4, frames[2], 4, "1025");

    // Outputs: 11 controls.
    heading(3, frames[3], "1035");
    label(11, frames[3], 0, "1031");
    combo(3, frames[3], 0);
    label(12, frames[3], 1, "1032");
    combo(4, frames[3], 1);
    label(13, frames[3], 2, "1033");
    combo(5, frames[3], 2);
    check(1, frames[3], 3, "1034");
    check(2, frames[3], 4, "1025");
    label(14, frames[3], 5, "1027");
    text(8, frames[3], 5, "");

    // The logger page holds the template's log box only.

    for (auto* control : ControlArray("TextBox")) {
        static_cast<forms::TextBox*>(control)->Change.Connect([this] {
            if (!mblnNoEvents) ParametersEdited();
        });
    }
}

void TestDeviceWindow::InitForCommand(int32_t Mode) { Calls.push_back("InitForCommand " + std::to_string(Mode)); }

void TestDeviceWindow::SetControls() {
    Calls.push_back("SetControls");
    mblnNoEvents = true;
    Item<forms::TextBox>("TextBox", 0).SetText("Device 1");
    mblnNoEvents = false;
}

void TestDeviceWindow::FillComboBox(int16_t Index) {
    Calls.push_back("FillComboBox " + std::to_string(Index));
    auto& combo = Item<forms::ComboBox>("ComboBox", Index);
    combo.Clear();
    combo.AddItem("Auto");
    combo.AddItem("Manual");
}

void TestDeviceWindow::SetMonitoring(bool On) { Calls.push_back(std::string("SetMonitoring ") + (On ? "1" : "0")); }

bool TestDeviceWindow::WriteParameters() {
    Calls.push_back("WriteParameters");
    if (OnWrite) OnWrite();
    return WriteSucceeds;
}

bool TestDeviceWindow::CheckValues() {
    Calls.push_back("CheckValues");
    return ValuesValid;
}
