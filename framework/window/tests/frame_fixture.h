#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_Resources.h"
#include "framework/window/M_Controls.h"
#include "framework/window/frame_globals.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui.h"
#include "platform/runtime/clock.h"

// A scripted desktop without a theme, a clock that moves only when told, and the frame's state
// back at its start after every test.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui = std::make_shared<forms::ScriptedUi>();
        forms::SetUi(ui);
        clock = std::make_shared<runtime::ManualClock>(runtime::DateTime{2026, 3, 4, 14, 3, 12, 0});
        runtime::SetClock(clock);
    }
    void TearDown() override {
        M_PlugIn_Declarations::ResetFrameGlobals();
        M_Controls::ResetFrameLayout();
        M_Controls::ResetLogLines();
        M_Resources::ResetResources();
        forms::ResetForms();
        forms::ResetEventLoop();
        runtime::SetClock(nullptr);
        forms::SetUi(nullptr);
    }

    std::shared_ptr<forms::ScriptedUi> ui;
    std::shared_ptr<runtime::ManualClock> clock;
};
