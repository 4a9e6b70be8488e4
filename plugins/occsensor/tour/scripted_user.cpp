#include "plugins/occsensor/tour/scripted_user.h"

#include "platform/forms/event_loop.h"
#include "platform/forms/text_box.h"
#include "plugins/occsensor/occsensor_program.h"

namespace occsensor {

namespace {

constexpr int16_t kDebounceBox = 2;

}  // namespace

ScriptedUser::ScriptedUser(std::function<void(OccSensorWindow&)> act) {
    std::weak_ptr<OccSensorWindow> window = MainWindow();
    MainWindow()->Activate.Connect([acted = acted_, window, act = std::move(act)] {
        if (*acted) return;
        *acted = true;
        // After the activation has run its course, as a user's input comes.
        forms::Post([window, act] {
            if (auto shown = window.lock()) act(*shown);
        });
    });
}

void TypeDebounceAndPressOK(OccSensorWindow& window, const std::string& seconds) {
    window.Item<forms::TextBox>("TextBox", kDebounceBox).SetText(seconds);
    window.VQButtonLine->UserOK();
}

}  // namespace occsensor
