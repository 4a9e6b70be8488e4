#include "plugins/occsensor/tour/scripted_user.h"

#include "platform/forms/text_box.h"
#include "plugins/occsensor/occsensor_program.h"

namespace occsensor {

namespace {

constexpr int16_t kDebounceBox = 2;

}  // namespace

void TypeDebounceAndPressOK(OccSensorWindow& window, const std::string& seconds) {
    window.Item<forms::TextBox>("TextBox", kDebounceBox).SetText(seconds);
    window.VQButtonLine->UserOK();
}

}  // namespace occsensor
