#include "framework/window/cTabStrip.h"

#include <algorithm>
#include <string>

#include "platform/runtime/convert.h"

std::shared_ptr<cTabStrip> cTabStrip::Create() {
    std::shared_ptr<cTabStrip> strip(new cTabStrip());
    strip->tabs_ = std::make_shared<cTabs>();
    strip->tabs_->parent_ = strip;
    return strip;
}

void cTabStrip::ShowTabs(const std::vector<runtime::Variant>& TabKeys) {
    std::vector<int16_t> wanted;
    for (const auto& key : TabKeys) wanted.push_back(runtime::CInt(key));
    forms::TabStrip* strip = Control();
    if (strip == nullptr) return;
    // The tabs left may need fewer rows than before: the page then moves up to the tab area
    // rather than leave an empty band under it.
    const int32_t client_top_before = strip->ClientTop();
    std::vector<std::string> unwanted;
    for (const auto& tab : strip->Tabs()) {
        if (std::find(wanted.begin(), wanted.end(), TabKeyNo(tab->Key())) == wanted.end()) {
            unwanted.push_back(tab->Key());
        }
    }
    for (const auto& key : unwanted) strip->RemoveTab(key);
    for (int16_t key_no : wanted) tabs_->ShowTabByKeyNo(key_no);
    if (strip->ClientTop() != client_top_before) tabs_->ShowSelectedPage();
}
