#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

namespace forms {

// A label: a caption, optionally sized to its text, optionally transparent.
class Label : public Control {
public:
    Label(std::string name, int16_t index = -1);

    bool AutoSize() const { return auto_size_; }
    // Sizes the label to its caption in its font (through the UI services' text measure).
    void SetAutoSize(bool value);
    int16_t Alignment() const { return alignment_; }
    void SetAlignment(int16_t value);
    // 0 transparent, 1 opaque.
    int16_t BackStyle() const { return back_style_; }
    void SetBackStyle(int16_t value);
    bool WordWrap() const { return word_wrap_; }
    void SetWordWrap(bool value);

    // Re-measures the caption when AutoSize is on; the caption and font setters call it.
    void FitToCaption();

private:
    bool auto_size_ = false;
    int16_t alignment_ = 0;
    int16_t back_style_ = 1;
    bool word_wrap_ = false;
};

// A command button. A user's click (or space while it has the focus) raises Click; Enter
// presses the form's Default button and Escape its Cancel button (user::Key).
class CommandButton : public Control {
public:
    CommandButton(std::string name, int16_t index = -1);

    bool Focusable() const override { return true; }
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value);

    void UserClick() override;
    void DefaultKeyAction(KeyAscii key) override;

private:
    bool default_ = false;
    bool cancel_ = false;
};

// A frame: a captioned container.
class Frame : public Control {
public:
    Frame(std::string name, int16_t index = -1);
};

// A shape (rectangle, oval, ...) drawn on its container.
class Shape : public Control {
public:
    Shape(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }
    bool HasToolTip() const override { return false; }
    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
    int16_t ShapeKind() const { return shape_; }
    void SetShapeKind(int16_t value);
    int16_t FillStyle() const { return fill_style_; }
    void SetFillStyle(int16_t value);
    Color FillColor() const { return fill_color_; }
    void SetFillColor(Color value);
    Color BorderColor() const { return border_color_; }
    void SetBorderColor(Color value);

private:
    int16_t shape_ = 0;
    int16_t fill_style_ = 1;  // transparent
    Color fill_color_ = color::Black;
    Color border_color_ = color::WindowText;
};

// A line from (X1, Y1) to (X2, Y2) in twips.
class Line : public Control {
public:
    Line(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }
    bool HasToolTip() const override { return false; }
    int32_t X1() const { return x1_; }
    int32_t Y1() const { return y1_; }
    int32_t X2() const { return x2_; }
    int32_t Y2() const { return y2_; }
    void SetPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    Color BorderColor() const { return border_color_; }
    void SetBorderColor(Color value);

private:
    int32_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    Color border_color_ = color::WindowText;
};

// A heading line: a caption followed by a rule across the control, heading a group of controls
// on a page.
class HeadingLine : public Control {
public:
    HeadingLine(std::string name, int16_t index = -1);
};

}  // namespace forms
