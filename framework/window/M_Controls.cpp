/*
 * Lays out a plug-in's main window, switches its tab strips and pages, and takes page buttons off
 * the button bar and puts them back. LayoutForm sizes the frames, colours the controls, places the
 * strips, the bar and the button line, sizes the window, and registers the strips in a new global
 * collection. ShowTabStrip parks every strip but the chosen one and records it as the current
 * strip; ShowPage reads that strip, so it must run after ShowTabStrip or it returns without
 * changes. SetPagesForMode snapshots the bar's first group into a five-slot table, which
 * RemovePagesByMask searches by tag. When a device in mode 1 does not answer, the full button list
 * is kept so OfferPagesOfTheDevice can restore it later.
 */
#include "framework/window/M_Controls.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "framework/window/cTabStrips.h"
#include "framework/window/frmMain.h"
#include "framework/window/cTabs.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "platform/forms/log_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_case.h"

namespace M_Controls {

// Set by each LayoutForm; it picks the page colour and the pixel offsets used for strips, bar and
// button line.
bool gblnThemeActive = false;

namespace {

// Key and tag of one bar button, copied so buttons can later be found by tag and removed by key.
struct ButtonEntry {
    std::string Key;
    runtime::Variant Tag;
};
// ReadButtonBarButtons raises error 9 when the first group has more buttons than this.
constexpr std::size_t kButtonTableSize = 5;
// One table shared by every call, created on first use and refilled by ReadButtonBarButtons.
std::array<ButtonEntry, kButtonTableSize>& ButtonTable() {
    static std::array<ButtonEntry, kButtonTableSize> table;
    return table;
}

// A page button as the window was built with it, so that it can be put back as it was.
struct PageButton {
    std::string Key, Caption, ToolTip;
    runtime::Variant Tag;
    int16_t LargeImage = 0;
};
// The page buttons of a configure start on a device that did not answer, before the pages
// that need the device were taken away; empty when none were.
std::vector<PageButton>& PagesOfTheDevice() {
    static std::vector<PageButton> pages;
    return pages;
}

// Replaces any earlier list; with no group the list stays empty, so PagesWithheldFromTheDevice
// then reports false.
void KeepPagesOfTheDevice(const forms::ButtonBar& Bar) {
    auto& pages = PagesOfTheDevice();
    pages.clear();
    if (Bar.GroupCount() < 1) return;
    const forms::ButtonGroup& group = Bar.Group(1);
    for (int16_t i = 1; i <= group.ButtonCount(); ++i) {
        const forms::BarButton& button = group.Button(i);
        pages.push_back({button.Key(), button.Caption(), button.ToolTipText(), button.Tag(), button.LargeImage()});
    }
}

// Rounds through CLng, so a value that does not fit a Long raises rather than wrapping.
int32_t Twips(float value) { return runtime::CLng(static_cast<double>(value)); }

// Controls of the array that are not of type T are skipped, not reported.
template <class T>
std::vector<T*> ArrayOf(const forms::Form& form, const std::string& name) {
    std::vector<T*> items;
    for (auto* control : form.ControlArray(name)) {
        if (auto* item = dynamic_cast<T*>(control)) items.push_back(item);
    }
    return items;
}

template <class T>
T* Single(const forms::Form& form, const std::string& name) {
    return dynamic_cast<T*>(form.Find(name));
}

// Kinds that take the page colour, by their type names in lower case.
bool TakesPageColour(std::string_view type) {
    // These are compared with the lower-cased type name, so every entry must stay lower case.
    for (std::string_view kind : {"frame", "label", "checkbox", "vqlines", "picturebox",
                                  "optionbutton", "commandbutton", "ciahslider30"}) {
        if (type == kind) return true;
    }
    return false;
}

// Moved aside as well as hidden and disabled.
void Park(forms::Control& control) {
    control.SetLeft(layout::Parked);
    control.SetVisible(false);
    control.SetEnabled(false);
}

// The log box, when it stands inside `frame`.
forms::LogBox* LogBoxIn(const forms::Form& form, const forms::Control& frame) {
    // A log box in another frame gives null, so ShowPage resizes the box only on the page that
    // holds it.
    auto* box = Single<forms::LogBox>(form, "VqLogBox");
    return (box != nullptr && box->Container() == &frame) ? box : nullptr;
}

}  // namespace

// Maps one page_mask bit to the text id that page buttons carry as their tag; any other value,
// including several bits together, gives 0.
int16_t PageKindTextId(int32_t mask_bit) {
    constexpr int16_t kConfiguration = 1001;
    constexpr int16_t kMonitoring = 1002;
    constexpr int16_t kControlling = 1003;
    constexpr int16_t kCalibration = 1004;
    constexpr int16_t kObjectConfiguration = 1005;
    switch (mask_bit) {
        case page_mask::Configuration: return kConfiguration;
        case page_mask::ObjectConfiguration: return kObjectConfiguration;
        case page_mask::Monitoring: return kMonitoring;
        case page_mask::Controlling: return kControlling;
        case page_mask::Calibration: return kCalibration;
        default: return 0;
    }
}

void LayoutForm(forms::Form& Form, float FrameHeight, uint8_t TabRows, float FrameWidth) {
    // Height added per tab row beyond the first: three rows add twice TabRowHeight. Error 6 is
    // raised when the sum leaves the 16-bit range.
    int32_t extra = (static_cast<int32_t>(TabRows) - 1) * layout::TabRowHeight;
    if (extra < std::numeric_limits<int16_t>::min() || extra > std::numeric_limits<int16_t>::max()) {
        runtime::Raise(6);
    }
    // A failing theme query counts as unthemed.
    try {
        gblnThemeActive = forms::Ui().ThemeActive();
    } catch (const runtime::AutomationError&) {
        gblnThemeActive = false;
    }
    forms::Color background = gblnThemeActive ? forms::color::WindowBackground : forms::color::ButtonFace;
    int32_t frame_height = Twips(FrameHeight);
    // A width of 0 asks for the default frame width.
    int32_t frame_width = FrameWidth != 0 ? Twips(FrameWidth) : layout::DefaultFrameWidth;

    auto frames = ArrayOf<forms::Control>(Form, "VQFrame");
    for (auto* frame : frames) {
        frame->SetHeight(frame_height);
        frame->SetWidth(frame_width);
    }
    for (const auto& control : Form.Controls()) {
        std::string type = runtime::LCase(control->TypeName());
        if (!TakesPageColour(type)) continue;
        control->SetBackColor(background);
        if (type == "picturebox") control->SetBorderStyle(0);
    }
    // The log box fills the frame below its top, with a 180 margin.
    if (auto* box = Single<forms::LogBox>(Form, "VqLogBox")) box->SetHeight(frame_height - box->Top() - 180);

    auto strips = ArrayOf<forms::TabStrip>(Form, "TabStrip");
    // Strips take the first frame's width: 6000 gives 6030 themed or 6045 unthemed.
    int32_t first_frame_width = frames.empty() ? frame_width : frames.front()->Width();
    for (auto* strip : strips) {
        strip->Move(layout::StripLeft, layout::StripTop,
                    runtime::CInt(static_cast<double>(first_frame_width + (gblnThemeActive ? 30 : 45))),
                    frame_height + (gblnThemeActive ? 360 : 345) + extra);
    }
    // Raised after the loop because the bar and the line below are placed from the first strip.
    if (strips.empty()) runtime::Raise(340);
    const forms::TabStrip& strip0 = *strips.front();

    auto* bar = Single<forms::ButtonBar>(Form, "ButtonBar");
    auto* line = Form.Find("VQButtonLine");
    // Error 424 when either control is missing.
    if (bar == nullptr || line == nullptr) runtime::Raise(424);
    bar->Move(45, 420, 1200, strip0.Height() + (gblnThemeActive ? 30 : 60));
    line->SetLeft(0);
    line->SetTop(bar->Top() + bar->Height() + 60);
    line->SetWidth(strip0.Width() + strip0.Left() + (gblnThemeActive ? 15 : 30));

    int32_t height = bar->Top() + bar->Height() + line->Height() + 75;
    // A width of 0 makes ResizeForm fall back to the default window width.
    int32_t width = FrameWidth != 0 ? strip0.Width() + strip0.Left() + 90 : 0;
    ResizeForm(Form, static_cast<float>(height), static_cast<float>(width));

    // Each layout replaces the collection, so strips of an earlier layout are dropped.
    M_PlugIn_Declarations::gobjTabStrips = std::make_shared<cTabStrips>();
    for (auto* strip : strips) M_PlugIn_Declarations::gobjTabStrips->Add(*strip);
}

void ResizeForm(forms::Form& Form, float Height, float Width) {
    ApplyFormSize(Form, Width != 0 ? Width : static_cast<float>(layout::DefaultWindowWidth), Height);
}

void ApplyFormSize(forms::Form& Form, float Width, float Height) {
    // The sizes are those of the inner area; the border and title bar come on top.
    Form.SetWidth(Twips(Width) + Form.NonClientWidth());
    Form.SetHeight(Twips(Height) + Form.NonClientHeight());
}

void ShowTabStrip(int16_t Index, forms::Form& Form, int16_t& KeyNo) {
    for (auto* strip : ArrayOf<forms::TabStrip>(Form, "TabStrip")) {
        if (strip->Index() != Index) {
            Park(*strip);
            continue;
        }
        M_PlugIn_Declarations::gobjCurrentTabStrip =
            std::static_pointer_cast<forms::TabStrip>(strip->shared_from_this());
        strip->SetLeft(layout::StripLeft);
        strip->SetVisible(true);
        strip->SetEnabled(true);
        // KeyNo keeps the caller's value when the strip has no selected tab.
        if (forms::Tab* selected = strip->SelectedItem()) KeyNo = TabKeyNo(selected->Key());
    }
}

void ShowPage(int16_t Index, forms::Form& Form) {
    // Null until ShowTabStrip has chosen a strip.
    auto strip = M_PlugIn_Declarations::gobjCurrentTabStrip;
    if (!strip) return;
    forms::Control* shown = nullptr;
    for (auto* frame : ArrayOf<forms::Control>(Form, "VQFrame")) {
        if (frame->Index() == Index) {
            frame->SetTop(strip->ClientTop() - 15);
            frame->SetLeft(strip->ClientLeft() - 45);
            shown = frame;
        } else {
            Park(*frame);
        }
        // Every frame, shown or parked, is sized to the strip's client area plus 30 and 60.
        frame->SetHeight(strip->ClientHeight() + 30);
        frame->SetWidth(strip->ClientWidth() + 60);
    }
    if (shown != nullptr) {
        if (auto* box = LogBoxIn(Form, *shown)) {
            box->SetHeight(shown->Height() - box->Top() - 180);
            box->SetWidth(shown->Width() - 2 * box->Left());
        }
        shown->SetEnabled(true);
        shown->SetVisible(true);
        shown->Parent()->Refresh();
    }
    // Recorded even when no frame has this index.
    M_PlugIn_Declarations::gintPageIndex = Index;
}

void SetPagesForMode(forms::ButtonBar& Bar, int32_t Mode, const std::function<bool()>& DeviceIsAccessible) {
    // The table is refreshed first so it matches the bar as it is now.
    ReadButtonBarButtons(Bar);
    switch (Mode) {
        case 1:
            // Only here is the full button list kept, and only when the device does not answer;
            // modes not listed change nothing.
            if (!DeviceIsAccessible()) {
                KeepPagesOfTheDevice(Bar);
                RemovePagesByMask(Bar, 28);
            }
            break;
        case 2: RemovePagesByMask(Bar, 15); break;
        case 3: RemovePagesByMask(Bar, 27); break;
        case 4: RemovePagesByMask(Bar, 23); break;
        case 100: RemovePagesByMask(Bar, 28); break;
        default: break;
    }
}

bool PagesWithheldFromTheDevice() { return !PagesOfTheDevice().empty(); }

void OfferPagesOfTheDevice(forms::ButtonBar& Bar) {
    // Moved out and cleared, so the pages are offered once; a second call finds nothing.
    auto pages = std::move(PagesOfTheDevice());
    PagesOfTheDevice().clear();
    if (pages.empty() || Bar.GroupCount() < 1) return;
    forms::ButtonGroup& group = Bar.Group(1);
    // The buttons from the first one taken away on are laid anew in the window's order: a bar
    // adds a button only at its end.
    size_t first = 0;
    // Counts the leading buttons that still match: kept A,B,C,D with the bar now A,D gives first
    // 1, so D is removed and B,C,D are added back in order.
    while (first < pages.size() && static_cast<int16_t>(first) < group.ButtonCount() &&
           group.Button(static_cast<int16_t>(first + 1)).Key() == pages[first].Key) {
        ++first;
    }
    const forms::BarButton* selected = Bar.SelectedButton();
    // Taken before the removal so the same page can be selected again among the re-added buttons.
    const std::string selected_key = selected != nullptr ? selected->Key() : std::string();
    while (group.ButtonCount() > static_cast<int16_t>(first)) group.RemoveButton(group.ButtonCount());
    for (size_t at = first; at < pages.size(); ++at) {
        const PageButton& page = pages[at];
        forms::BarButton& button = group.AddButton(page.Key, page.Caption, page.Tag);
        button.SetToolTipText(page.ToolTip);
        button.SetLargeImage(page.LargeImage);
        if (!selected_key.empty() && page.Key == selected_key) button.SetSelected(true);
    }
}

void ReadButtonBarButtons(const forms::ButtonBar& Bar) {
    auto& table = ButtonTable();
    table = {};
    if (Bar.GroupCount() < 1) return;
    const forms::ButtonGroup& group = Bar.Group(1);
    for (int16_t i = 1; i <= group.ButtonCount(); ++i) {
        // On overflow the table keeps the buttons read so far.
        if (static_cast<std::size_t>(i) > table.size()) runtime::Raise(9);
        table[static_cast<std::size_t>(i) - 1] = {group.Button(i).Key(), group.Button(i).Tag()};
    }
}

void RemovePagesByMask(forms::ButtonBar& Bar, int32_t Mask) {
    try {
        // Only bits 1 to 16 are looked at; for each set bit only the first button with that tag is
        // removed.
        for (int32_t bit = 1; bit <= 16; bit <<= 1) {
            if ((Mask & bit) == 0) continue;
            int16_t kind = PageKindTextId(bit);
            for (const auto& entry : ButtonTable()) {
                // Tags are compared as integers and keys are parsed with Val, so only numeric keys
                // can match.
                if (!entry.Tag.IsEmpty() && runtime::CInt(entry.Tag) == kind) {
                    RemoveButtonBarButton(Bar, runtime::CLng(runtime::Val(entry.Key)));
                    break;
                }
            }
        }
    } catch (const runtime::AutomationError&) {
        // A button that cannot be removed ends the removal; the remaining buttons stay.
    }
}

void RemoveButtonBarButton(forms::ButtonBar& Bar, int32_t Key) {
    if (Bar.GroupCount() < 1) return;
    forms::ButtonGroup& group = Bar.Group(1);
    // The first button whose key parses to Key is removed; when none does, nothing changes.
    for (int16_t i = 1; i <= group.ButtonCount(); ++i) {
        if (runtime::Val(group.Button(i).Key()) == Key) {
            group.RemoveButton(i);
            return;
        }
    }
}

void FillAllComboBoxes(frmMain& Form) {
    // Each combo box is filled by its index in the control array.
    for (auto* combo : Form.ControlArray("ComboBox")) Form.FillComboBox(combo->Index());
}

// Clears the theme flag, the button table and any kept pages, so no later layout sees earlier
// state.
void ResetFrameLayout() {
    gblnThemeActive = false;
    ButtonTable() = {};
    PagesOfTheDevice().clear();
}

}  // namespace M_Controls
