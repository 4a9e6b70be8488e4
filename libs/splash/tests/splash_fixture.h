#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "libs/splash/frmSplash.h"
#include "platform/testing/temp_home.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/picture.h"
#include "platform/forms/scripted_ui.h"
#include "platform/runtime/clock.h"

// A scripted desktop of 15360 x 11520 twips, a clock that moves only when told, and a splash
// window that starts fresh in every test.
class SplashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui = std::make_shared<forms::ScriptedUi>();
        forms::SetUi(ui);
        clock = std::make_shared<runtime::ManualClock>(runtime::DateTime{2026, 3, 4, 10, 0, 0, 0});
        runtime::SetClock(clock);
    }

    void TearDown() override {
        ResetSplashWindow();
        forms::ResetForms();
        forms::ResetEventLoop();
        runtime::SetClock(nullptr);
        forms::SetUi(nullptr);
    }

    // 400 x 300 pixels: 6000 x 4500 twips.
    static forms::PictureRef Picture6000x4500() {
        return forms::LoadPicture(testing_support::SourceDir() / "data" /
                                  "picture_400x300.png");
    }

    std::shared_ptr<forms::ScriptedUi> ui;
    std::shared_ptr<runtime::ManualClock> clock;
};
