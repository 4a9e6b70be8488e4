#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/window/cTab.h"
#include "platform/forms/tab_strip.h"
#include "platform/runtime/object.h"

class cTabStrip;

// The snapshots of the tabs of one strip, in the strip's order at snapshot time. Tabs are hidden
// and shown again by their key number ("KEY:3" has key number 3).
class cTabs : public runtime::Object, public std::enable_shared_from_this<cTabs> {
public:
    std::shared_ptr<cTabStrip> Parent() const { return parent_.lock(); }

    // Takes a snapshot of a tab of the strip and appends it.
    std::shared_ptr<cTab> Add(const forms::Tab& tab);
    // The first snapshot whose stored position is `Index`, or nullptr.
    std::shared_ptr<cTab> Item(int16_t Index) const;
    // The first snapshot of exactly that key (letter case counts), or nullptr.
    std::shared_ptr<cTab> ItemByKey(const std::string& Key) const;
    int16_t Count() const { return static_cast<int16_t>(tabs_.size()); }

    // Puts the tab back into the strip, in front of the first shown tab that followed it in the
    // snapshot, else at the end; a shown tab stays where it is. Error 91 when the snapshot has
    // no tab of that key number.
    void ShowTabByKeyNo(int16_t KeyNo);
    // Takes the first tab of that key number out of the strip; the snapshot keeps it.
    void HideTabByKeyNo(int16_t KeyNo);

    // When the strip is the one shown and its tab area grew or shrank since `client_top_before`,
    // shows the selected tab's page again right below the new tab area.
    void RelayoutTabs(int32_t client_top_before) const;
    // When the strip is the one shown, shows the selected tab's page again right below the tab
    // area as it is now.
    void ShowSelectedPage() const;
    // The strip control, or nullptr once the window is gone.
    forms::TabStrip* Strip() const;

private:
    friend class cTabStrip;
    std::weak_ptr<cTabStrip> parent_;
    std::vector<std::shared_ptr<cTab>> tabs_;
};

// The number after ":" in a tab key ("KEY:3" gives 3); 0 when there is none.
int16_t TabKeyNo(const std::string& key);
