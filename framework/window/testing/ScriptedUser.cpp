#include "framework/window/testing/ScriptedUser.h"

#include <cstdlib>
#include <fstream>
#include <utility>

#include "framework/window/frmMain.h"
#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"

namespace frame_testing {

ScriptedUser::ScriptedUser(const std::shared_ptr<frmMain>& Window, std::function<void(frmMain&)> act) {
    std::weak_ptr<frmMain> window = Window;
    Window->Activate.Connect([acted = acted_, window, act = std::move(act)] {
        if (*acted) return;
        *acted = true;
        // After the activation has run its course, as a user's input comes.
        forms::Post([window, act] {
            if (auto shown = window.lock()) act(*shown);
        });
    });
}

void CopyParametersAndExit(frmMain& window, bool ok) {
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

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void NoteStep(const std::string& line) {
    const std::string log = Setting("TORVA_SCRIPTED_LOG");
    if (!log.empty()) std::ofstream(log, std::ios::app) << line << "\n";
}

}  // namespace frame_testing
