#include "framework/window/cTab.h"

#include "framework/window/cTabs.h"

void cTab::Caption(const std::string& value) {
    auto tabs = parent_.lock();
    forms::TabStrip* strip = tabs ? tabs->Strip() : nullptr;
    int32_t top_before = strip ? strip->ClientTop() : 0;
    caption_ = value;
    if (strip == nullptr) return;
    // A hidden tab is not in the control: the snapshot alone takes the caption.
    if (forms::Tab* shown = strip->FindTab(key_)) shown->SetCaption(value);
    tabs->RelayoutTabs(top_before);
}
