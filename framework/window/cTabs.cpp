#include "framework/window/cTabs.h"

#include "framework/window/M_Controls.h"
#include "framework/window/cTabStrip.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_split.h"

int16_t TabKeyNo(const std::string& key) {
    auto pieces = runtime::SplitText(key, ":");
    if (pieces.size() < 2) return 0;
    return runtime::CInt(runtime::Val(pieces[1]));
}

forms::TabStrip* cTabs::Strip() const {
    auto strip = parent_.lock();
    return strip ? strip->Control() : nullptr;
}

std::shared_ptr<cTab> cTabs::Add(const forms::Tab& tab) {
    auto snapshot = std::make_shared<cTab>();
    snapshot->parent_ = weak_from_this();
    snapshot->Index(tab.Index());
    snapshot->Key(tab.Key());
    snapshot->Caption(tab.Caption());
    snapshot->ToolTipText(tab.ToolTipText());
    snapshot->Tag(tab.Tag());
    tabs_.push_back(snapshot);
    return snapshot;
}

std::shared_ptr<cTab> cTabs::Item(int16_t Index) const {
    for (const auto& tab : tabs_) {
        if (tab->Index() == Index) return tab;
    }
    return nullptr;
}

std::shared_ptr<cTab> cTabs::ItemByKey(const std::string& Key) const {
    for (const auto& tab : tabs_) {
        if (tab->Key() == Key) return tab;
    }
    return nullptr;
}

namespace {

// The first tab shown in the strip that came after `hidden` in the snapshot: its position, or 0.
int16_t PlaceBefore(const forms::TabStrip& strip, const cTabs& tabs, const cTab& hidden) {
    for (int16_t b = 1; b <= strip.TabCount(); ++b) {
        const std::string& shown_key = strip.TabItem(b).Key();
        for (int16_t i = hidden.Index() + 1; i <= tabs.Count(); ++i) {
            auto later = tabs.Item(i);
            if (later && later->Key() == shown_key) return b;
        }
    }
    return 0;
}

}  // namespace

void cTabs::ShowTabByKeyNo(int16_t KeyNo) {
    forms::TabStrip* strip = Strip();
    if (strip == nullptr) runtime::Raise(91);
    int32_t top_before = strip->ClientTop();
    auto snapshot = ItemByKey("KEY:" + std::to_string(KeyNo));
    if (!snapshot) runtime::Raise(91);
    if (strip->FindTab(snapshot->Key()) == nullptr) {
        int16_t place = PlaceBefore(*strip, *this, *snapshot);
        forms::Tab& tab = strip->AddTab(place, snapshot->Key(), snapshot->Caption());
        tab.SetToolTipText(snapshot->ToolTipText());
        tab.SetTag(snapshot->Tag());
    }
    RelayoutTabs(top_before);
}

void cTabs::HideTabByKeyNo(int16_t KeyNo) {
    forms::TabStrip* strip = Strip();
    if (strip == nullptr) return;
    const int32_t top_before = strip->ClientTop();
    for (int16_t b = 1; b <= strip->TabCount(); ++b) {
        if (TabKeyNo(strip->TabItem(b).Key()) == KeyNo) {
            strip->RemoveTab(b);
            // The tabs left may need a row less: the page follows the tab area up rather than
            // leave an empty band under it.
            RelayoutTabs(top_before);
            return;
        }
    }
}

void cTabs::RelayoutTabs(int32_t client_top_before) const {
    forms::TabStrip* strip = Strip();
    if (strip == nullptr || strip->ClientTop() == client_top_before) return;
    ShowSelectedPage();
}

void cTabs::ShowSelectedPage() const {
    forms::TabStrip* strip = Strip();
    if (strip == nullptr || strip != M_PlugIn_Declarations::gobjCurrentTabStrip.get()) return;
    forms::Tab* selected = strip->SelectedItem();
    if (selected == nullptr || strip->Parent() == nullptr) return;
    M_Controls::ShowPage(TabKeyNo(selected->Key()), *strip->Parent());
}
