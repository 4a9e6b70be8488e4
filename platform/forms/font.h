#pragma once

#include <string>

namespace forms {

// A font as the controls keep it; Size in points.
struct Font {
    std::string Name = "MS Sans Serif";
    float Size = 8.25f;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const Font&) const = default;
};

// Twips per pixel at 96 dots per inch, the one screen resolution the model assumes.
inline constexpr int TwipsPerPixel = 15;

}  // namespace forms
