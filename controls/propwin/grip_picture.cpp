#include "controls/propwin/grip_picture.h"

#include "controls/propwin/bitmap.h"

namespace propwin {

namespace {

constexpr int kSide = 16;
constexpr Rgb kNote{0xFF, 0xFF, 0xCC};
constexpr Rgb kDot{0x80, 0x80, 0x00};

}  // namespace

forms::PictureRef GripPicture() {
    return forms::LoadPicture(Bitmap24(kSide, kSide, [](int x, int y) {
        // Dots of 2 x 2 pixels in a grid of 4, in the triangle towards the bottom right.
        const bool dot = x % 4 >= 2 && y % 4 >= 2 && x / 4 + y / 4 >= 3;
        return dot ? kDot : kNote;
    }));
}

}  // namespace propwin
