#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class frmMain;
namespace host {
struct PlugInProgram;
}

// A scripted user of a plug-in program, for the demo tours and for the tests and benchmarks
// that run a real program in a process of its own: it acts once the window is on the screen,
// that is when the window is first activated, after the program has read the device and shown
// it. Make it before the program runs.
namespace frame_testing {

class ScriptedUser {
public:
    ScriptedUser(const std::shared_ptr<frmMain>& Window, std::function<void(frmMain&)> act);
    // The same on a device layer's own window type, so that `act` reaches its controls.
    template <class Window>
    ScriptedUser(const std::shared_ptr<Window>& window, std::type_identity_t<std::function<void(Window&)>> act)
        : ScriptedUser(std::static_pointer_cast<frmMain>(window),
                       [act = std::move(act)](frmMain& shown) { act(static_cast<Window&>(shown)); }) {}

    // Whether the window was shown (and the user acted).
    bool Acted() const { return *acted_; }

private:
    std::shared_ptr<bool> acted_ = std::make_shared<bool>(false);
};

// Chooses File > Copy parameters..., closes the window of target devices with OK (or Cancel)
// once it has searched the project, then chooses File > Exit.
void CopyParametersAndExit(frmMain& window, bool ok);

// The value of the environment variable `name`, empty when it is not set.
std::string Setting(const char* name);
// Appends `line` to the file that TORVA_SCRIPTED_LOG names (nothing when it is not set): the steps
// ("started <pid>", "shown", "ended <status>") a scripted program notes for the test that
// started it.
void NoteStep(const std::string& line);

// The red lines (errors) in the window's log box, oldest first.
std::vector<std::string> RedLines(const frmMain& window);

// A demo's headless tour: `argv` is "<tour> <value> <command line of a network tool>"; the program
// runs on the scripted desktop with a user who, once `Window` is shown, names the window and acts
// with the value; then the desktop's log is printed. Returns 2 for a bad command line, 1 when the
// window was never shown, else the program's status.
int RunTour(int argc, char** argv, const host::PlugInProgram& Program, const std::shared_ptr<frmMain>& Window,
            const std::function<void(frmMain&, const std::string&)>& act);

}  // namespace frame_testing
