#include "framework/window/testing/ScriptedUser.h"

#include <cstdlib>
#include <fstream>
#include <utility>

#include "framework/window/frmMain.h"
#include "platform/forms/event_loop.h"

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

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void NoteStep(const std::string& line) {
    const std::string log = Setting("TORVA_SCRIPTED_LOG");
    if (!log.empty()) std::ofstream(log, std::ios::app) << line << "\n";
}

}  // namespace frame_testing
