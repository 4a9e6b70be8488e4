#include "platform/forms/std_font.h"

#include <utility>

#include "platform/forms/errors.h"

namespace forms {

StdFont::StdFont(Font font) : font_(std::move(font)) {
    using runtime::Variant;
    AddProperty(
        "Name", 1, [this](auto) { return Variant(Name()); },
        [this](auto, const Variant& value) { Name(value.ToString()); });
    AddProperty(
        "Size", 2, [this](auto) { return Variant(Size()); },
        [this](auto, const Variant& value) { Size(value.ToSingle()); });
    AddProperty(
        "Bold", 3, [this](auto) { return Variant(Bold()); },
        [this](auto, const Variant& value) { Bold(value.ToBool()); });
    AddProperty(
        "Italic", 4, [this](auto) { return Variant(Italic()); },
        [this](auto, const Variant& value) { Italic(value.ToBool()); });
    AddProperty(
        "Underline", 5, [this](auto) { return Variant(Underline()); },
        [this](auto, const Variant& value) { Underline(value.ToBool()); });
}

void StdFont::Name(const std::string& value) {
    font_.Name = value;
    Apply();
}

// A size the text measure cannot use is refused as the font object would refuse it.
void StdFont::Size(float value) {
    if (!(value > 0.0f && value <= 2048.0f)) Raise(err::InvalidPropertyValue);
    font_.Size = value;
    Apply();
}

void StdFont::Bold(bool value) {
    font_.Bold = value;
    Apply();
}

void StdFont::Italic(bool value) {
    font_.Italic = value;
    Apply();
}

void StdFont::Underline(bool value) {
    font_.Underline = value;
    Apply();
}

void StdFont::Attach(const std::shared_ptr<Control>& control) {
    Detach(control.get());
    controls_.push_back(control);
    control->SetFont(font_);
}

void StdFont::Detach(const Control* control) {
    std::erase_if(controls_, [control](const std::weak_ptr<Control>& tied) {
        auto live = tied.lock();
        return !live || live.get() == control;
    });
}

void StdFont::Apply() {
    for (const auto& tied : controls_) {
        if (auto control = tied.lock()) control->SetFont(font_);
    }
}

}  // namespace forms
