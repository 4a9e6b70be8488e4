#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The library's own small pictures (the hand, the note's grip) are drawn pixel by pixel into
// bitmap files in memory.
namespace propwin {

struct Rgb {
    uint8_t R, G, B;
};

// A 24-bit bitmap file of `width` x `height` pixels; `pixel(x, y)` gives each colour, y counted
// from the top.
std::vector<uint8_t> Bitmap24(int width, int height, const std::function<Rgb(int x, int y)>& pixel);

}  // namespace propwin
