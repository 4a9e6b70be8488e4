#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/host/M_PlugIn.h"
#include "framework/host/PlugInProgram.h"
#include "framework/window/testing/program_state.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/ui_services.h"

// A plug-in program started by the real host in process, on the scripted desktop, ended and
// forgotten again with the object. The benchmark library calls a benchmark several times in one
// process (to find the number of iterations, then to measure), so each call starts the program
// afresh: a second start on the state of the first finds the first call's network gone and its
// transaction still open. Make the program's home and network first, and let this object go
// before them.
class BenchProgram {
public:
    // `program` makes the program's record (and sets its texts), so it runs after the forgetting.
    BenchProgram(const std::function<host::PlugInProgram()>& program, std::function<void()> reset_main_window,
                 const std::string& command)
        : reset_main_window_(std::move(reset_main_window)) {
        frame_testing::ForgetProgramState(reset_main_window_);
        forms::SetUi(ui_);
        host::SetProgram(program());
        M_PlugIn::Main(command);
    }
    ~BenchProgram() {
        M_PlugIn::EndApp();
        frame_testing::ForgetProgramState(reset_main_window_);
        forms::SetUi(nullptr);
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    // What the program said in its first message box, for the benchmark's error; empty when it
    // showed none.
    std::string Message() const { return ui_->MessageBoxes.empty() ? std::string() : ui_->MessageBoxes.front().Prompt; }

private:
    std::shared_ptr<forms::ScriptedUi> ui_ = std::make_shared<forms::ScriptedUi>();
    std::function<void()> reset_main_window_;
};
