#include "platform/forms/picture_box.h"

#include "platform/forms/errors.h"
#include "platform/forms/form.h"

namespace forms {

PictureBox::PictureBox(std::string name, int16_t index)
    : Control(ControlKind::PictureBox, std::move(name), index) {
    SetBorderStyle(1);
    // An aligned box that changes its size keeps to its edge.
    AddChangeHook([this](Control&, std::string_view property) {
        if (align_ != align::None && Parent() != nullptr && (property == "Width" || property == "Height"))
            Parent()->ArrangeAligned();
    });
}

void PictureBox::SetPicture(PictureRef value) {
    picture_ = std::move(value);
    NotifyChanged("Picture");
    Fit();
}

void PictureBox::SetAutoSize(bool value) {
    if (Assign(auto_size_, value, "AutoSize")) Fit();
}

void PictureBox::SetAlign(int16_t value) {
    if (value < align::None || value > align::Right) Raise(err::InvalidPropertyValue);
    if (!Assign(align_, value, "Align")) return;
    if (Parent() != nullptr) Parent()->ArrangeAligned();
}

void PictureBox::Fit() {
    if (!auto_size_ || !picture_) return;
    // A border adds a pixel on each side around the picture.
    const int32_t border = BorderStyle() != 0 ? 2 * TwipsPerPixel : 0;
    SetWidth(picture_->Width() + border);
    SetHeight(picture_->Height() + border);
}

Image::Image(std::string name, int16_t index) : Control(ControlKind::Image, std::move(name), index) {}

void Image::SetPicture(PictureRef value) {
    picture_ = std::move(value);
    NotifyChanged("Picture");
    if (picture_ && !stretch_) {
        SetWidth(picture_->Width());
        SetHeight(picture_->Height());
    }
}

void Image::SetStretch(bool value) { Assign(stretch_, value, "Stretch"); }

}  // namespace forms
