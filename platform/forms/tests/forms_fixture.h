#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui.h"
#include "platform/runtime/clock.h"

namespace forms_testing {

// Every test starts with no loaded forms, an empty event loop, scripted UI services and a clock
// that moves only when the test says so.
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::ResetForms();
        forms::ResetEventLoop();
        ui = std::make_shared<forms::ScriptedUi>();
        forms::SetUi(ui);
        clock = std::make_shared<runtime::ManualClock>();
        runtime::SetClock(clock);
    }

    void TearDown() override {
        forms::ResetForms();
        forms::ResetEventLoop();
        forms::SetUi(nullptr);
        runtime::SetClock(nullptr);
    }

    // Moves the clock on in steps and lets the loop run after each, as a running program would.
    void RunFor(int ms, int step = 10) {
        for (int done = 0; done < ms; done += step) {
            clock->Advance(std::chrono::milliseconds(step));
            forms::DoEvents();
        }
    }

    // Nested loops with nothing to do let the clock move on by `step`.
    void IdleAdvances(int step = 10) {
        auto c = clock;
        forms::SetIdleWait([c, step] {
            c->Advance(std::chrono::milliseconds(step));
            return true;
        });
    }

    std::shared_ptr<forms::ScriptedUi> ui;
    std::shared_ptr<runtime::ManualClock> clock;
};

}  // namespace forms_testing
