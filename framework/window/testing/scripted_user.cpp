#include "framework/window/testing/scripted_user.h"

#include <cstdlib>
#include <fstream>

#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"

ScriptedUser::ScriptedUser(const std::shared_ptr<forms::Form>& window, std::function<void(forms::Form&)> act) {
    std::weak_ptr<forms::Form> shown_window = window;
    window->Activate.Connect([acted = acted_, shown_window, act = std::move(act)] {
        if (*acted) return;
        *acted = true;
        // After the activation has run its course, as a user's input comes.
        forms::Post([shown_window, act] {
            if (auto shown = shown_window.lock()) act(*shown);
        });
    });
}

std::string ScriptedSetting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void NoteScriptedStep(const std::string& line) {
    const std::string log = ScriptedSetting("TORVA_SCRIPTED_LOG");
    if (!log.empty()) std::ofstream(log, std::ios::app) << line << "\n";
}
