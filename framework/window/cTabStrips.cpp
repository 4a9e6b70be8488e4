#include "framework/window/cTabStrips.h"

std::shared_ptr<cTabStrip> cTabStrips::Add(forms::TabStrip& TabStripControl) {
    auto strip = cTabStrip::Create();
    strip->parent_ = weak_from_this();
    strip->control_ = std::static_pointer_cast<forms::TabStrip>(TabStripControl.shared_from_this());
    for (const auto& tab : TabStripControl.Tabs()) strip->Tabs()->Add(*tab);
    strips_.push_back(strip);
    return strip;
}

std::shared_ptr<cTabStrip> cTabStrips::Item(const forms::TabStrip& TabStripControl) const {
    for (const auto& strip : strips_) {
        if (strip->Control() == &TabStripControl) return strip;
    }
    return nullptr;
}
