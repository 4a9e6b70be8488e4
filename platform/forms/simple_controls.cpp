/*
 * Implements simple controls on top of Control. Setters store their value through Assign under the
 * property's name. A Label with AutoSize resizes itself to its caption, both when AutoSize is set
 * and, through a change hook, whenever Caption or Font changes. A Shape starts with border style
 * 1, and a Line sets all four end points at once.
 */
#include "platform/forms/simple_controls.h"

#include "platform/forms/text_metrics.h"

namespace forms {

Label::Label(std::string name, int16_t index) : Control(ControlKind::Label, std::move(name), index) {
    // The hook fires for every property change; only Caption and Font lead to a refit.
    AddChangeHook([this](Control&, std::string_view property) {
        if (property == "Caption" || property == "Font") FitToCaption();
    });
}

void Label::SetAutoSize(bool value) {
    // The label is refitted only when Assign returns true.
    if (Assign(auto_size_, value, "AutoSize")) FitToCaption();
}
void Label::SetAlignment(int16_t value) { Assign(alignment_, value, "Alignment"); }
void Label::SetBackStyle(int16_t value) { Assign(back_style_, value, "BackStyle"); }
void Label::SetWordWrap(bool value) { Assign(word_wrap_, value, "WordWrap"); }

void Label::FitToCaption() {
    if (!auto_size_) return;
    // With WordWrap on, the width is kept and only the height follows the font.
    if (!word_wrap_) SetWidth(TextWidth(Font(), Caption()));
    SetHeight(TextHeight(Font()));
}

CommandButton::CommandButton(std::string name, int16_t index)
    : Control(ControlKind::CommandButton, std::move(name), index) {}

void CommandButton::SetDefault(bool value) { Assign(default_, value, "Default"); }
void CommandButton::SetCancel(bool value) { Assign(cancel_, value, "Cancel"); }
void CommandButton::UserClick() { Click(); }
void CommandButton::DefaultKeyAction(KeyAscii key) {
    // The space key or key 13 (Enter) clicks the button; any other key does nothing.
    if (key == ' ' || key == 13) Click();
}

Frame::Frame(std::string name, int16_t index) : Control(ControlKind::Frame, std::move(name), index) {}

// A shape draws its border line unless its border style is set to 0.
Shape::Shape(std::string name, int16_t index) : Control(ControlKind::Shape, std::move(name), index) {
    SetBorderStyle(1);
}
void Shape::SetShapeKind(int16_t value) { Assign(shape_, value, "Shape"); }
void Shape::SetFillStyle(int16_t value) { Assign(fill_style_, value, "FillStyle"); }
void Shape::SetFillColor(Color value) { Assign(fill_color_, value, "FillColor"); }
void Shape::SetBorderColor(Color value) { Assign(border_color_, value, "BorderColor"); }

Line::Line(std::string name, int16_t index) : Control(ControlKind::Line, std::move(name), index) {}
void Line::SetPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The points are set directly rather than through Assign, so "Points" is announced on every
    // call, even when the values are unchanged.
    x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
    NotifyChanged("Points");
}
void Line::SetBorderColor(Color value) { Assign(border_color_, value, "BorderColor"); }

HeadingLine::HeadingLine(std::string name, int16_t index)
    : Control(ControlKind::HeadingLine, std::move(name), index) {}

}  // namespace forms
