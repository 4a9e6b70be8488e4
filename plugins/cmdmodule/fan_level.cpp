#include "plugins/cmdmodule/fan_level.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

namespace {

constexpr int32_t kHalfPercents = 200;
constexpr float kMaxPercent = 100;
constexpr int32_t kAutoState = -1;

// The whole text as a number, or nothing.
std::optional<float> Number(const std::string& piece) {
    float value = 0;
    const char* end = piece.data() + piece.size();
    const auto [stop, error] = std::from_chars(piece.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string FanLevelText(int32_t DiscLevels, const std::string& FanOutput) {
    std::istringstream in(FanOutput);
    std::vector<std::string> pieces;
    for (std::string piece; in >> piece;) pieces.push_back(piece);
    if (pieces.empty() || pieces.size() > 2) return {};
    const auto percent = Number(pieces[0]);
    const auto state = pieces.size() == 2 ? Number(pieces[1]) : std::optional<float>(0.0F);
    if (!percent || !state) return {};
    if (*state == kAutoState) return "auto";
    if (DiscLevels < 1 || DiscLevels > kHalfPercents || *percent < 0 || *percent > kMaxPercent) return {};
    const int32_t step = kHalfPercents / DiscLevels;
    // Rounded half to even, as the device's own arithmetic does.
    const auto units = static_cast<int32_t>(std::nearbyint(2 * *percent + static_cast<float>(step) - 1));
    // The whole-number step leaves a remainder above its last multiple (200 = 3 x 66 + 2): the
    // outputs there belong to the top level, not to one the module does not have.
    return std::to_string(std::min(units / step, DiscLevels));
}
