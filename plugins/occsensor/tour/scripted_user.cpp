#include "plugins/occsensor/tour/scripted_user.h"

#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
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

void CopyParametersAndExit(OccSensorWindow& window, bool ok) {
    // Runs first in the copy window's own loop, before its search: once the search completed
    // the user presses the button.
    forms::Post([ok] {
        for (const auto& form : forms::LoadedForms()) {
            auto targets = std::dynamic_pointer_cast<MultiDeviceWindow>(form);
            if (!targets) continue;
            targets->SearchCompleted.Connect([ok, shown = std::weak_ptr<MultiDeviceWindow>(targets)] {
                forms::Post([ok, shown] {
                    if (auto targets = shown.lock()) (ok ? targets->cmdOK : targets->cmdCancel)->UserClick();
                });
            });
        }
    });
    auto& file = window.ActiveBar->Band("File");
    window.ActiveBar->UserClickTool(file.Tool("SpreadParameters"));
    window.ActiveBar->UserClickTool(file.Tool("Quit"));
}

}  // namespace occsensor
