// The desktop a program chooses: the scripted services without a display, and without the
// renderer's library too (it is not built into this test), with a word why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/forms/desktop.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/ui_services.h"

namespace {

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kDisplayVariables) unsetenv(name);
    }
    void TearDown() override {
        for (const char* name : kDisplayVariables) unsetenv(name);
        forms::SetUi(nullptr);
    }

    static constexpr const char* kDisplayVariables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    int argc = 1;
    char name[8] = "program";
    char* argv[2] = {name, nullptr};
};

TEST_F(DesktopTest, WithoutADisplayTheScriptedServicesServe) {
    testing::internal::CaptureStderr();
    const forms::Desktop desktop(argc, argv);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(desktop.Windowed());
    EXPECT_NE(dynamic_cast<forms::ScriptedUi*>(&forms::Ui()), nullptr);
}

TEST_F(DesktopTest, ADisplayWithoutTheRendererRunsWithoutWindowsAndSaysSo) {
    for (const char* name : kDisplayVariables) {
        SCOPED_TRACE(name);
        setenv(name, ":0", 1);
        testing::internal::CaptureStderr();
        const forms::Desktop desktop(argc, argv);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("cannot be loaded"), std::string::npos) << said;
        EXPECT_FALSE(desktop.Windowed());
        EXPECT_NE(dynamic_cast<forms::ScriptedUi*>(&forms::Ui()), nullptr);
        unsetenv(name);
    }
}

}  // namespace
