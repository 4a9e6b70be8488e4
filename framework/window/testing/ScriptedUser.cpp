/*
 * Drives a plug-in program as a scripted user would, for demo tours and for tests. The
 * ScriptedUser constructor hooks the window's Activate signal, and on the first activation only it
 * posts the action to the event loop, so the action runs after the activation has finished. A
 * shared flag records that this happened. RunTour installs the scripted desktop and builds a
 * ScriptedUser. It then runs the program with the tour's value taken out of the command line, and
 * prints the desktop's log. The other helpers script the copy window, read environment settings,
 * append steps to a log file and collect a log box's error lines.
 */
#include "framework/window/testing/ScriptedUser.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/RunPlugIn.h"
#include "framework/window/frmMain.h"
#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/log_box.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/ui_services.h"

namespace frame_testing {

ScriptedUser::ScriptedUser(const std::shared_ptr<frmMain>& Window, std::function<void(frmMain&)> act) {
    std::weak_ptr<frmMain> window = Window;
    // The lambda holds its own copy of the shared flag, so Acted() reads the same bool the handler
    // sets. It holds only a weak pointer to the window, so the handler stored in the window's own
    // signal does not keep that window alive.
    Window->Activate.Connect([acted = acted_, window, act = std::move(act)] {
        if (*acted) return;
        *acted = true;
        // After the activation has run its course, as a user's input comes.
        forms::Post([window, act] {
            // If the window is destroyed before the posted task runs, the action is skipped.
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
            // Each copy window gets its click only once its search reports completion. The click
            // is posted again, so it runs after the SearchCompleted handlers have returned.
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

std::vector<std::string> RedLines(const frmMain& window) {
    std::vector<std::string> lines;
    if (!window.VqLogBox) return lines;
    for (const auto& line : window.VqLogBox->Lines()) {
        if (line.LineColor == M_Controls::log_color::Error) lines.push_back(line.Text);
    }
    return lines;
}

int RunTour(int argc, char** argv, const host::PlugInProgram& Program, const std::shared_ptr<frmMain>& Window,
            const std::function<void(frmMain&, const std::string&)>& act) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <value> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>\n", argv[0]);
        return 2;
    }
    const std::string value = argv[1];
    auto ui = std::make_shared<forms::ScriptedUi>();
    forms::SetUi(ui);
    const ScriptedUser user(Window, [&](frmMain& window) {
        std::printf("The window \"%s\" read the device:\n", window.Caption().c_str());
        act(window, value);
    });
    std::vector<char*> args = {argv[0]};
    // argv[1] is the tour's value and is dropped. For example, "tour 7 /CLASSID:..." reaches the
    // program as "tour /CLASSID:...".
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    const int status = host::RunPlugIn(static_cast<int>(args.size()), args.data(), Program);
    for (const auto& line : ui->Log) std::printf("  (%s)\n", line.c_str());
    // The status alone cannot show that the window never appeared, so the flag set on the first
    // activation is checked before the status is returned.
    if (!user.Acted()) {
        std::fprintf(stderr, "The plug-in did not show its window.\n");
        return 1;
    }
    return status;
}

}  // namespace frame_testing
