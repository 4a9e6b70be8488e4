/*
 * Exposes a Font as a late-bound object with properties Name, Size, Bold, Italic and Underline
 * under ids 1 to 5. Each setter copies the current font, changes one member and hands the copy to
 * SetValue, which updates the font and raises Changed.
 */
#include "platform/forms/font_object.h"

#include <cmath>

#include "platform/forms/errors.h"

namespace forms {

using runtime::Variant;

FontObject::FontObject(forms::Font font) : font_(std::move(font)) {
    AddProperty(
        "Name", 1, [this](auto) { return Variant(font_.Name); },
        [this](auto, const Variant& v) {
            Font f = font_;
            f.Name = v.ToString();
            SetValue(f);
        });
    AddProperty(
        "Size", 2, [this](auto) { return Variant(font_.Size); },
        [this](auto, const Variant& v) {
            const float size = v.ToSingle();
            // Sizes outside what a screen font can be are refused, as the run-time refuses them.
            if (!std::isfinite(size) || size <= 0.0f || size > 2048.0f) Raise(err::InvalidPropertyValue);
            Font f = font_;
            f.Size = size;
            SetValue(f);
        });
    // The three bool properties share one setup: a pointer to a Font member picks the flag that is
    // read and written.
    const auto flag = [this](const char* name, int32_t id, bool Font::*member) {
        AddProperty(
            name, id, [this, member](auto) { return Variant(font_.*member); },
            [this, member](auto, const Variant& v) {
                Font f = font_;
                f.*member = v.ToBool();
                SetValue(f);
            });
    };
    flag("Bold", 3, &Font::Bold);
    flag("Italic", 4, &Font::Italic);
    flag("Underline", 5, &Font::Underline);
}

void FontObject::SetValue(const forms::Font& font) {
    // Writing a font equal to the current one raises no Changed, so followers hear only real
    // changes.
    if (font == font_) return;
    font_ = font;
    Changed();
}

}  // namespace forms
