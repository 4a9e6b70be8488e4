// Where the user finds a value the window judges invalid or marks red: the caption of its page's
// tab and the label of its row, as the window shows them.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/params/param_common.h"
#include "framework/window/frmMain.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

namespace {

bool IsValueBox(const forms::Control& control) {
    return dynamic_cast<const forms::TextBox*>(&control) != nullptr ||
           dynamic_cast<const forms::ComboBox*>(&control) != nullptr;
}

// A caption as the user reads it: without the access key's "&" and a closing ":".
std::string Shown(std::string caption) {
    std::string text;
    for (size_t at = 0; at < caption.size(); ++at) {
        if (caption[at] == '&' && at + 1 < caption.size() && caption[at + 1] != '&') continue;
        text += caption[at];
    }
    while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
    return text;
}

bool IsRowLabel(const forms::Control& control) {
    return dynamic_cast<const forms::Label*>(&control) != nullptr ||
           dynamic_cast<const forms::CheckBox*>(&control) != nullptr ||
           dynamic_cast<const forms::OptionButton*>(&control) != nullptr;
}

// A box that shows no value (greyed and emptied, its value not used) has nothing red to find.
bool ShowsNothing(const forms::Control& control) {
    if (control.Enabled()) return false;
    if (const auto* list = dynamic_cast<const forms::ComboBox*>(&control)) return list->ListIndex() < 0 && list->Text().empty();
    const auto* box = dynamic_cast<const forms::TextBox*>(&control);
    return box && box->Text().empty();
}

}  // namespace

std::vector<std::string> frmMain::PlacesOfValues(const std::vector<const forms::Control*>& Invalid) {
    // The label of a row stands left of its box and overlaps the box's middle line.
    auto row_label = [this](const forms::Control& box) -> const forms::Control* {
        const int32_t middle = box.Top() + box.Height() / 2;
        const forms::Control* best = nullptr;
        for (const auto* control : ControlsIn(box.Container())) {
            if (control == &box || !IsRowLabel(*control) || Shown(control->Caption()).empty()) continue;
            if (control->Left() >= box.Left() || control->Top() > middle || control->Top() + control->Height() < middle) {
                continue;
            }
            if (!best || control->Left() > best->Left()) best = control;
        }
        return best;
    };
    // The head of a column stands above its boxes, across their middle.
    auto column_head = [this](const forms::Control& box) -> const forms::Control* {
        const int32_t centre = box.Left() + box.Width() / 2;
        const forms::Control* best = nullptr;
        for (const auto* control : ControlsIn(box.Container())) {
            if (control == &box || !IsRowLabel(*control) || Shown(control->Caption()).empty()) continue;
            if (control->Top() + control->Height() > box.Top() || control->Left() > centre ||
                control->Left() + control->Width() < centre) {
                continue;
            }
            if (!best || control->Top() > best->Top()) best = control;
        }
        return best;
    };
    // A row of several boxes (a grid) names a box by the head of its column too.
    auto label_of = [&](const forms::Control& box) -> std::string {
        const forms::Control* row = row_label(box);
        if (!row) return {};
        bool shared = false;
        for (const auto* other : ControlsIn(box.Container())) {
            if (other != &box && IsValueBox(*other) && row_label(*other) == row) shared = true;
        }
        const forms::Control* head = shared ? column_head(box) : nullptr;
        return head ? Shown(head->Caption()) + ", " + Shown(row->Caption()) : Shown(row->Caption());
    };
    auto frame_of = [](const forms::Control& box) {
        const forms::Control* frame = box.Container();
        while (frame && frame->Name() != "VQFrame") frame = frame->Container();
        return frame;
    };
    // The tab that shows a page frame; none when the window shows its pages without tabs, or
    // has taken this page's tab away.
    auto tab_of = [this](const forms::Control& frame) -> const forms::Tab* {
        const std::string key = "KEY:" + std::to_string(frame.Index());
        for (auto* strip : ControlArray("TabStrip")) {
            auto& tabs = static_cast<forms::TabStrip&>(*strip);
            for (int16_t at = 1; at <= tabs.TabCount(); ++at) {
                if (tabs.TabItem(at).Key() == key) return &tabs.TabItem(at);
            }
        }
        return nullptr;
    };
    auto page_of = [&](const forms::Control& box) -> std::string {
        const forms::Control* frame = frame_of(box);
        const forms::Tab* tab = frame ? tab_of(*frame) : nullptr;
        return tab ? Shown(tab->Caption()) : std::string();
    };
    // A red mark the layout hides (its box or a group of its page not shown, or its page's tab
    // taken away) is one the user cannot look at; as it holds no write back, it is not named.
    auto hidden = [&](const forms::Control& box) {
        for (const forms::Control* at = &box; at && at->Name() != "VQFrame"; at = at->Container()) {
            if (!at->Visible()) return true;
        }
        const forms::Control* frame = frame_of(box);
        return frame && !ControlArray("TabStrip").empty() && !tab_of(*frame);
    };
    // In the order of the window's controls, which is the order of its pages and rows.
    std::vector<std::string> places;
    for (const auto& control : Controls()) {
        const bool invalid = std::find(Invalid.begin(), Invalid.end(), control.get()) != Invalid.end();
        if (!invalid && (!IsValueBox(*control) || control->ForeColor() != kInvalidValueColor || hidden(*control) ||
                         ShowsNothing(*control))) {
            continue;
        }
        const std::string page = page_of(*control);
        std::string label = label_of(*control);
        if (label.empty()) label = control->ToolTipText();
        std::string place = page.empty() || label.empty() ? page + label : page + ": " + label;
        if (place.empty()) place = control->Name() + "(" + std::to_string(control->Index()) + ")";
        if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(std::move(place));
    }
    return places;
}
