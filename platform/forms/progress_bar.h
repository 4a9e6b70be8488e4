#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

namespace forms {

// Dispatch ids of the progress bar's own properties, for callers that reach it by id.
namespace progress_dispid {
inline constexpr int32_t BarColor = 0x68030000;
inline constexpr int32_t TextColor = 0x68030005;
inline constexpr int32_t Value = 0x68030006;
inline constexpr int32_t Max = 0x68030007;
inline constexpr int32_t Min = 0x68030008;
inline constexpr int32_t Text = 0x68030009;
inline constexpr int32_t BackColor = 0x6803000A;
}  // namespace progress_dispid

// A progress bar: a bar from Min to Max filled up to Value, with a text drawn over it.
// Value is kept inside Min..Max (a value outside is clamped, so a caller's step past the end
// never fails the operation it reports on).
class ProgressBar : public Control {
public:
    ProgressBar(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }

    int16_t Min() const { return min_; }
    void SetMin(int16_t value);
    int16_t Max() const { return max_; }
    void SetMax(int16_t value);
    int16_t Value() const { return value_; }
    void SetValue(int16_t value);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);
    Color BarColor() const { return bar_color_; }
    void SetBarColor(Color value);
    Color TextColor() const { return text_color_; }
    void SetTextColor(Color value);
    // BackColor and the font, geometry and visibility come from Control.

    // Share of the bar filled, 0..1.
    double Fraction() const;

private:
    void Clamp();

    int16_t min_ = 0, max_ = 100, value_ = 0;
    std::string text_;
    Color bar_color_ = color::Blue;
    Color text_color_ = color::WindowText;
};

}  // namespace forms
