#pragma once

#include "platform/forms/picture.h"

namespace propwin {

// The pictures of the waving hand, 32 x 32 pixels: the still hand shown until the animation
// starts, and the frames 1 to kHandFrames of one wave.
inline constexpr int kHandFrames = 14;

forms::PictureRef StillHandPicture();
forms::PictureRef HandFramePicture(int frame);

}  // namespace propwin
