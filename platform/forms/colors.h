#pragma once

#include <cstdint>

namespace forms {

// A colour number: red in the lowest byte, then green, then blue. With the 0x80000000 bit set the
// low byte is the index of a system colour, resolved by the UI services when drawn.
using Color = uint32_t;

constexpr Color RGB(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<Color>(red) | (static_cast<Color>(green) << 8) |
           (static_cast<Color>(blue) << 16);
}

constexpr bool IsSystemColor(Color color) { return (color & 0x80000000u) != 0; }
constexpr int SystemColorIndex(Color color) { return static_cast<int>(color & 0xFFu); }
constexpr Color SystemColor(int index) { return 0x80000000u | static_cast<Color>(index & 0xFF); }

namespace color {
inline constexpr Color Black = RGB(0, 0, 0);
inline constexpr Color White = RGB(255, 255, 255);
inline constexpr Color Red = RGB(255, 0, 0);
inline constexpr Color Green = RGB(0, 255, 0);
inline constexpr Color Blue = RGB(0, 0, 255);

// System colours by their index.
inline constexpr Color ScrollBars = SystemColor(0);
inline constexpr Color Desktop = SystemColor(1);
inline constexpr Color ActiveTitleBar = SystemColor(2);
inline constexpr Color InactiveTitleBar = SystemColor(3);
inline constexpr Color MenuBar = SystemColor(4);
inline constexpr Color WindowBackground = SystemColor(5);
inline constexpr Color WindowFrame = SystemColor(6);
inline constexpr Color MenuText = SystemColor(7);
inline constexpr Color WindowText = SystemColor(8);
inline constexpr Color TitleBarText = SystemColor(9);
inline constexpr Color ActiveBorder = SystemColor(10);
inline constexpr Color InactiveBorder = SystemColor(11);
inline constexpr Color ApplicationWorkspace = SystemColor(12);
inline constexpr Color Highlight = SystemColor(13);
inline constexpr Color HighlightText = SystemColor(14);
inline constexpr Color ButtonFace = SystemColor(15);
inline constexpr Color ButtonShadow = SystemColor(16);
inline constexpr Color GrayText = SystemColor(17);
inline constexpr Color ButtonText = SystemColor(18);
inline constexpr Color InfoText = SystemColor(23);
inline constexpr Color InfoBackground = SystemColor(24);
}  // namespace color

// The RGB value of a colour: system colours through the UI services, others unchanged.
Color ResolveColor(Color color);

}  // namespace forms
