// The desktop a program chooses: the headless services without a display, and without the
// renderer's library too (it is not built into this test), with a word why. Headless, every
// message box reaches whoever started the program as one line on standard error.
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
    char name[24] = "/opt/bin/TorvaProgram";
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

// A box without a title names the program, as a window's title bar would; line breaks become
// one blank, so that each box is one line; the box gets its default answer.
TEST_F(DesktopTest, WithoutADisplayEveryMessageBoxIsOneLineOnStandardError) {
    const forms::Desktop desktop(argc, argv);
    struct Case {
        const char* prompt;
        int32_t style;
        const char* title;
        const char* line;
        forms::MsgBoxResult answer;
    };
    const Case cases[] = {
        {"The INI file does not exist :\r\n\r\n/opt/share/TorvaProgram.ini", forms::msgbox::Critical, "",
         "TorvaProgram: The INI file does not exist : /opt/share/TorvaProgram.ini\n", forms::MsgBoxResult::OK},
        {"Parameters have been changed !\r\n\r\nDo you want to quit?\r\n",
         forms::msgbox::YesNo | forms::msgbox::DefaultButton2, "Occ 1 / Occupancy Sensor",
         "Occ 1 / Occupancy Sensor: Parameters have been changed ! Do you want to quit?\n", forms::MsgBoxResult::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        testing::internal::CaptureStderr();
        const auto answer = forms::MsgBox(c.prompt, c.style, c.title);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(answer, c.answer);
    }
}

}  // namespace
