#include "plugins/occsensor/tour/scripted_user.h"

#include "platform/forms/text_box.h"
#include "plugins/occsensor/occsensor_program.h"

namespace occsensor {

namespace {

constexpr int16_t kDebounceBox = 2;

}  // namespace

void TypeDebounce(OccSensorWindow& window, const std::string& seconds) {
    window.Item<forms::TextBox>("TextBox", kDebounceBox).SetText(seconds);
}

std::string Debounce(const OccSensorWindow& window) {
    return window.Item<forms::TextBox>("TextBox", kDebounceBox).Text();
}

void TypeDebounceAndPressOK(OccSensorWindow& window, const std::string& seconds) {
    TypeDebounce(window, seconds);
    window.VQButtonLine->UserOK();
}

}  // namespace occsensor
