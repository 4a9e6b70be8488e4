#pragma once

#include "platform/forms/picture.h"

namespace propwin {

// The resize grip of the note window, 16 x 16 pixels: three diagonal rows of dots towards the
// bottom right corner on the note's yellow.
forms::PictureRef GripPicture();

}  // namespace propwin
