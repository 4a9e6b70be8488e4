#pragma once

#include <memory>

#include "platform/automation/dispatch.h"
#include "platform/forms/event.h"
#include "platform/forms/font.h"

namespace forms {

// A font as an object: what a control hands out as its Font, late-bound by the names Name, Size,
// Bold, Italic and Underline. Whoever shows the font follows Changed, so that a change made
// through the object reaches every control that uses it.
class FontObject : public automation::DispatchTable {
public:
    explicit FontObject(forms::Font font = {});

    const forms::Font& Value() const { return font_; }
    void SetValue(const forms::Font& font);

    Event<> Changed;

private:
    forms::Font font_;
};

using FontObjectRef = std::shared_ptr<FontObject>;

}  // namespace forms
