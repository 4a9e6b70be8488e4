#pragma once

#include <functional>
#include <memory>
#include <string>

class OccSensorWindow;

// A scripted user of the occupancy sensor program, for the tour, the tests and the benchmarks
// that run the real program in a process of its own: it acts once the window is on the screen,
// that is when the window is first activated, after the program has read the device and shown
// it. Make it before the program runs.
namespace occsensor {

class ScriptedUser {
public:
    explicit ScriptedUser(std::function<void(OccSensorWindow&)> act);

    // Whether the window was shown (and the user acted).
    bool Acted() const { return *acted_; }

private:
    std::shared_ptr<bool> acted_ = std::make_shared<bool>(false);
};

// Types `seconds` as the debounce (hold) time and presses OK.
void TypeDebounceAndPressOK(OccSensorWindow& window, const std::string& seconds);

// Chooses File > Copy parameters..., closes the window of target devices with OK (or Cancel)
// once it has searched the project, then chooses File > Exit.
void CopyParametersAndExit(OccSensorWindow& window, bool ok);

}  // namespace occsensor
