#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/forms/control.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"

// The library's small routines: scaling the choosers' preview into its box, shortening the path
// shown in the path box, and the random numbers of the task keys.
namespace M_Utils {

// A random whole number from Low to High (both included): the whole part of a random fraction
// in [0, 1) times (High - Low + 1), plus Low. The generator is seeded once per process, so that
// calls in quick succession (the same clock tick) still give different numbers. High below Low
// raises 5.
int32_t RandomNumber(int32_t Low, int32_t High);

// Scales a picture box or image to its picture's proportions inside a box of `BoxHeight` x
// `BoxWidth` twips, keeping its left and top: a picture taller than the box takes the box's
// height, any other its width; the other side is rounded to the nearest twip, halves to even.
// Controls of other kinds and empty pictures stay as they are; a box width of 0 raises 11.
void FitPicture(forms::Control& Ctrl, int32_t BoxHeight, int32_t BoxWidth);

// Shows `Path` in `Box`, shortened with "..." while the measuring label `Measure` (which takes
// each tried form as its caption) is wider than the box. Folders after the root are left out
// one after the other; the root (a drive, "\\server\share\", or "/"), the file name and what
// follows the "..." are kept. The file name is the last piece, whatever the folders before it are
// called; `Extension` (the callers' point and extension) does not change which piece that is.
// "\" and "/" both separate pieces. When nothing more can go the shortest form reached is shown.
void ClipFilePath(std::string_view Path, std::string_view Extension, forms::TextBox& Box, forms::Label& Measure);

}  // namespace M_Utils
