#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace forms {

// One image of an image list.
struct ListImage {
    int16_t Index = 0;
    std::string Key;
    std::string Tag;
    PictureRef Picture;
};

// An image list: pictures by 1-based index or unique key, for tabs, list views and bars.
class ImageList : public Control {
public:
    ImageList(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }
    bool HasToolTip() const override { return false; }

    // Pixel size of the images; 0 takes the first picture's.
    int32_t ImageWidth() const { return image_width_; }
    int32_t ImageHeight() const { return image_height_; }
    void SetImageSize(int32_t width, int32_t height);

    // Adds a picture at `index` (1-based; 0 or -1 appends); a picture of nothing raises 5.
    ListImage& AddImage(int16_t index, const std::string& key, PictureRef picture);
    int16_t ImageCount() const { return static_cast<int16_t>(images_.size()); }
    ListImage& ImageItem(int16_t index);
    ListImage& ImageItem(const std::string& key);
    void RemoveImage(int16_t index);
    void ClearImages();

private:
    void Renumber();

    int32_t image_width_ = 0, image_height_ = 0;
    std::vector<ListImage> images_;
};

}  // namespace forms
