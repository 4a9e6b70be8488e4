#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/dispatch.h"
#include "platform/forms/control.h"
#include "platform/forms/font.h"
#include "platform/runtime/object.h"

namespace forms {

// A font object that controls share: a program reads it from one control, changes its name,
// size or style, and every control that uses this object follows at once. Giving a control
// another font object ends its tie to this one.
// Late-bound callers change it by name (Name, Size, Bold, Italic, Underline).
class StdFont : public automation::DispatchTable {
  public:
    explicit StdFont(Font font = {});

    const std::string& Name() const { return font_.Name; }
    void Name(const std::string& value);
    float Size() const { return font_.Size; }
    void Size(float value);
    bool Bold() const { return font_.Bold; }
    void Bold(bool value);
    bool Italic() const { return font_.Italic; }
    void Italic(bool value);
    bool Underline() const { return font_.Underline; }
    void Underline(bool value);

    const Font& Value() const { return font_; }

    // Ties the control to this font and gives it the font now.
    void Attach(const std::shared_ptr<Control>& control);
    void Detach(const Control* control);

  private:
    void Apply();

    Font font_;
    std::vector<std::weak_ptr<Control>> controls_;
};

using StdFontRef = std::shared_ptr<StdFont>;

}  // namespace forms
