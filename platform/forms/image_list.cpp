/*
 * Keeps an ordered list of pictures, reached by 1-based position or by a key matched through
 * SameKey, and reports changes to the list or the image size through NotifyChanged. After each
 * insert or removal, Renumber rewrites each image's Index to its new position. The control starts
 * hidden.
 */
#include "platform/forms/image_list.h"

#include "platform/forms/errors.h"
#include "platform/forms/keys.h"
#include "platform/runtime/errors.h"

namespace forms {

ImageList::ImageList(std::string name, int16_t index)
    : Control(ControlKind::ImageList, std::move(name), index) {
    SetVisible(false);
}

void ImageList::SetImageSize(int32_t width, int32_t height) {
    if (width < 0 || height < 0) Raise(err::InvalidPropertyValue);
    image_width_ = width;
    image_height_ = height;
    NotifyChanged("ImageSize");
}

ListImage& ImageList::AddImage(int16_t index, const std::string& key, PictureRef picture) {
    if (!picture) runtime::Raise(runtime::err::InvalidCall);
    // Index may be one past the end, and 0 or -1 also appends; with 2 images, 3 appends and 4
    // raises.
    if (index > ImageCount() + 1 || index < -1) Raise(err::IndexOutOfBounds);
    for (const auto& image : images_)
        if (!key.empty() && SameKey(image.Key, key)) Raise(err::KeyNotUnique);
    // The first picture sets the size only while both width and height are still zero.
    if (image_width_ == 0 && image_height_ == 0) {
        image_width_ = picture->PixelWidth();
        image_height_ = picture->PixelHeight();
    }
    const auto at = index <= 0 ? images_.size() : static_cast<std::size_t>(index - 1);
    images_.insert(images_.begin() + static_cast<std::ptrdiff_t>(at), ListImage{0, key, {}, std::move(picture)});
    Renumber();
    NotifyChanged("ListImages");
    return images_[at];
}

ListImage& ImageList::ImageItem(int16_t index) {
    if (index < 1 || index > ImageCount()) Raise(err::IndexOutOfBounds);
    return images_[static_cast<std::size_t>(index - 1)];
}

ListImage& ImageList::ImageItem(const std::string& key) {
    for (auto& image : images_)
        if (!image.Key.empty() && SameKey(image.Key, key)) return image;
    Raise(err::ElementNotFound);
}

void ImageList::RemoveImage(int16_t index) {
    if (index < 1 || index > ImageCount()) Raise(err::IndexOutOfBounds);
    images_.erase(images_.begin() + (index - 1));
    Renumber();
    NotifyChanged("ListImages");
}

void ImageList::ClearImages() {
    images_.clear();
    NotifyChanged("ListImages");
}

void ImageList::Renumber() {
    int16_t i = 0;
    for (auto& image : images_) image.Index = ++i;
}

}  // namespace forms
