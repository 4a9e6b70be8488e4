#pragma once

#include <memory>
#include <vector>

#include "framework/window/cTabs.h"
#include "platform/forms/tab_strip.h"
#include "platform/runtime/object.h"
#include "platform/runtime/variant.h"

class cTabStrips;

// One tab-strip control of the window with the snapshot of its tabs.
class cTabStrip : public runtime::Object, public std::enable_shared_from_this<cTabStrip> {
public:
    // Makes a strip with an empty snapshot that refers back to it.
    static std::shared_ptr<cTabStrip> Create();

    std::shared_ptr<cTabStrips> Parent() const { return parent_.lock(); }
    const std::shared_ptr<cTabs>& Tabs() const { return tabs_; }
    void Tabs(std::shared_ptr<cTabs> value) { tabs_ = std::move(value); }

    // Afterwards exactly the tabs of the listed key numbers (numbers or their texts) are shown,
    // in snapshot order.
    void ShowTabs(const std::vector<runtime::Variant>& TabKeys);

    forms::TabStrip* Control() const { return control_.lock().get(); }

private:
    cTabStrip() = default;
    friend class cTabStrips;
    std::weak_ptr<cTabStrips> parent_;
    std::shared_ptr<cTabs> tabs_;
    std::weak_ptr<forms::TabStrip> control_;
};
