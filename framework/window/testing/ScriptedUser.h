#pragma once

#include <functional>
#include <memory>

class frmMain;

// A scripted user of a plug-in program, for the demo tours and for the tests and benchmarks
// that run a real program in a process of its own: it acts once the window is on the screen,
// that is when the window is first activated, after the program has read the device and shown
// it. Make it before the program runs.
namespace frame_testing {

class ScriptedUser {
public:
    ScriptedUser(const std::shared_ptr<frmMain>& Window, std::function<void(frmMain&)> act);

    // Whether the window was shown (and the user acted).
    bool Acted() const { return *acted_; }

private:
    std::shared_ptr<bool> acted_ = std::make_shared<bool>(false);
};

}  // namespace frame_testing
