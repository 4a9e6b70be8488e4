// The occupancy sensor program with a scripted user, for the tests that let a network tool start
// it (as a registered server or by its command line), headless or in real windows as the program
// itself chooses: once the window is shown, the user types
// the debounce time given in TORVA_SCRIPTED_DEBOUNCE and presses OK. The program notes its steps
// in the file TORVA_SCRIPTED_LOG, one line each: "started <pid>", "shown", "ended <status>".
// With TORVA_SCRIPTED_ACTION "copy-ok" or "copy-cancel" the user instead copies the parameters
// (closing the window of target devices with OK or Cancel) and chooses Exit.
// With "edit-outlive-client" the user types the debounce time and leaves the window open; a
// second after the program that started this one has gone, the user notes what the window holds
// ("kept <debounce> apply=<0|1>"), closes it with its close box and answers every question No,
// notes the window again ("stayed ...") and presses OK. Questions are noted ("asked <prompt>").
// With "edit" the user only types the debounce time ("edited"); message boxes are noted and get
// their default answer. With "help-quit" the user presses F1 and then chooses Exit; message boxes are noted the same
// way and get their default answer.
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "framework/host/RunPlugIn.h"
#include "framework/window/testing/ScriptedUser.h"
#include "framework/window/testing/answering_ui.h"
#include "platform/forms/button_line.h"
#include "platform/forms/desktop.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/user_input.h"
#include "plugins/occsensor/occsensor_program.h"
#include "plugins/occsensor/tour/scripted_user.h"

using frame_testing::NoteStep;
using frame_testing::Setting;

namespace {

using Clock = std::chrono::steady_clock;

std::string Holds(const OccSensorWindow& window) {
    return occsensor::Debounce(window) + " apply=" + (window.VQButtonLine->ApplyEnabled() ? "1" : "0");
}

// Runs `then` between the program's events once the program that started this one has been gone
// for a second, time enough for the plug-in to have noticed.
void OnceTheClientIsGone(pid_t client, std::function<void()> then, std::optional<Clock::time_point> gone = {}) {
    forms::Post([client, then = std::move(then), gone]() mutable {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!gone && ::getppid() != client) gone = Clock::now();
        if (gone && Clock::now() - *gone > std::chrono::seconds(1)) return then();
        OnceTheClientIsGone(client, std::move(then), gone);
    });
}

void EditAndOutliveTheClient(OccSensorWindow& window, pid_t client) {
    occsensor::TypeDebounce(window, Setting("TORVA_SCRIPTED_DEBOUNCE"));
    NoteStep("edited");
    frame_testing::AnswerMessageBoxes({forms::MsgBoxResult::No, forms::MsgBoxResult::No});
    OnceTheClientIsGone(client, [shown = occsensor::MainWindow()] {
        NoteStep("kept " + Holds(*shown));
        forms::user::Close(*shown);
        NoteStep("stayed " + Holds(*shown));
        shown->VQButtonLine->UserOK();
    });
}

}  // namespace

int main(int argc, char** argv) {
    NoteStep("started " + std::to_string(::getpid()));
    const pid_t client = ::getppid();
    const forms::Desktop desktop(argc, argv);
    const frame_testing::ScriptedUser user(occsensor::MainWindow(), [client](OccSensorWindow& window) {
        NoteStep("shown");
        const std::string action = Setting("TORVA_SCRIPTED_ACTION");
        if (action.starts_with("copy-")) return frame_testing::CopyParametersAndExit(window, action == "copy-ok");
        if (action == "edit-outlive-client") return EditAndOutliveTheClient(window, client);
        if (action == "edit") {
            frame_testing::AnswerMessageBoxes({});
            occsensor::TypeDebounce(window, Setting("TORVA_SCRIPTED_DEBOUNCE"));
            return NoteStep("edited");
        }
        if (action == "help-quit") {
            frame_testing::AnswerMessageBoxes({});
            forms::user::KeyUp(window, 112);
            return (void)window.ActiveBar->UserClickTool(window.ActiveBar->Band("File").Tool("Quit"));
        }
        occsensor::TypeDebounceAndPressOK(window, Setting("TORVA_SCRIPTED_DEBOUNCE"));
    });
    const int status = host::RunPlugIn(argc, argv, occsensor::Program());
    NoteStep("ended " + std::to_string(status));
    return status;
}
