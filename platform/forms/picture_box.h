#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace forms {

namespace align {
inline constexpr int16_t None = 0;
inline constexpr int16_t Top = 1;
inline constexpr int16_t Bottom = 2;
inline constexpr int16_t Left = 3;
inline constexpr int16_t Right = 4;
}  // namespace align

// A picture box: a container that shows a picture, optionally sized to it.
class PictureBox : public Control {
public:
    PictureBox(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }
    bool Focusable() const override { return true; }

    const PictureRef& Picture() const { return picture_; }
    // With AutoSize on the box takes the picture's size at once.
    void SetPicture(PictureRef value);
    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool value);
    // align:: side of the form the box keeps to (only for boxes placed on the form itself).
    int16_t Align() const { return align_; }
    void SetAlign(int16_t value);

private:
    void Fit();

    PictureRef picture_;
    bool auto_size_ = false;
    int16_t align_ = 0;
};

// An image control: a picture without a container role, optionally stretched.
class Image : public Control {
public:
    Image(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }

    const PictureRef& Picture() const { return picture_; }
    // Without Stretch the control takes the picture's size.
    void SetPicture(PictureRef value);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);

private:
    PictureRef picture_;
    bool stretch_ = false;
};

}  // namespace forms
