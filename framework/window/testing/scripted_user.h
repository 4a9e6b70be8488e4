#pragma once

#include <functional>
#include <memory>
#include <string>

namespace forms {
class Form;
}

// A scripted user of a plug-in program, for tours, tests and benchmarks that run the real program
// in a process of its own: it acts once the window is on the screen, that is when the window is
// first activated, after the program has read the device and shown it. Make it before the
// program runs.
class ScriptedUser {
public:
    ScriptedUser(const std::shared_ptr<forms::Form>& window, std::function<void(forms::Form&)> act);

    // Whether the window was shown (and the user acted).
    bool Acted() const { return *acted_; }

private:
    std::shared_ptr<bool> acted_ = std::make_shared<bool>(false);
};

// For programs with a scripted user that a test starts in a process of its own: the value of an
// environment setting ("" when unset), and one line noted in the file TORVA_SCRIPTED_LOG names
// ("started <pid>", "shown", "ended <status>"), so that the test can follow the program.
std::string ScriptedSetting(const char* name);
void NoteScriptedStep(const std::string& line);
