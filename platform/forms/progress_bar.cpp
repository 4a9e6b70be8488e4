#include "platform/forms/progress_bar.h"

#include <algorithm>

namespace forms {

ProgressBar::ProgressBar(std::string name, int16_t index)
    : Control(ControlKind::ProgressBar, std::move(name), index) {}

void ProgressBar::SetMin(int16_t value) {
    if (Assign(min_, value, "Min")) Clamp();
}
void ProgressBar::SetMax(int16_t value) {
    if (Assign(max_, value, "Max")) Clamp();
}
void ProgressBar::SetValue(int16_t value) {
    const int16_t low = std::min(min_, max_), high = std::max(min_, max_);
    Assign(value_, std::clamp(value, low, high), "Value");
}
void ProgressBar::SetText(const std::string& value) { Assign(text_, value, "Text"); }
void ProgressBar::SetBarColor(Color value) { Assign(bar_color_, value, "BarColor"); }
void ProgressBar::SetTextColor(Color value) { Assign(text_color_, value, "TextColor"); }

void ProgressBar::Clamp() { SetValue(value_); }

double ProgressBar::Fraction() const {
    if (max_ <= min_) return 0.0;
    return static_cast<double>(value_ - min_) / static_cast<double>(max_ - min_);
}

}  // namespace forms
