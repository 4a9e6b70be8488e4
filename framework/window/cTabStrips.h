#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/window/cTabStrip.h"
#include "platform/forms/tab_strip.h"
#include "platform/runtime/object.h"

// The snapshot of every tab strip of the window, taken when it is laid out.
class cTabStrips : public runtime::Object, public std::enable_shared_from_this<cTabStrips> {
public:
    // Wraps the control and takes a snapshot of each of its tabs, in the control's order.
    std::shared_ptr<cTabStrip> Add(forms::TabStrip& TabStripControl);
    // The strip that wraps this very control, or nullptr.
    std::shared_ptr<cTabStrip> Item(const forms::TabStrip& TabStripControl) const;
    int16_t Count() const { return static_cast<int16_t>(strips_.size()); }

private:
    std::vector<std::shared_ptr<cTabStrip>> strips_;
};
