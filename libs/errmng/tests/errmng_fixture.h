#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "libs/errmng/VQ_ErrMng.h"
#include "libs/errmng/frmError.h"
#include "libs/errmng/system_info.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/user_input.h"
#include "platform/runtime/clock.h"
#include "platform/testing/temp_home.h"

// Sets an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// A scripted desktop, a clock at 04.03.26 14:03:20 that moves only when told, a fixed system
// description, an application folder of the test's own and a fresh error dialog.
class ErrMngTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ui = std::make_shared<forms::ScriptedUi>();
        forms::SetUi(ui);
        clock = std::make_shared<runtime::ManualClock>(runtime::DateTime{2026, 3, 4, 14, 3, 20, 0});
        runtime::SetClock(clock);
        errmng::SetSystemInfo(
            errmng::SystemInfo{"Linux", "6.1.0-18-amd64", "#1 SMP PREEMPT_DYNAMIC"});
    }

    void TearDown() override {
        ResetErrorDialog();
        forms::ResetForms();
        forms::ResetEventLoop();
        errmng::SetSystemInfo(std::nullopt);
        runtime::SetClock(nullptr);
        forms::SetUi(nullptr);
    }

    // A manager set up as the plug-ins set theirs.
    std::unique_ptr<VQ_ErrMng> PlugInManager(const std::string& product = "Occupancy Sensor") {
        auto manager = std::make_unique<VQ_ErrMng>();
        manager->VqErrLogFile("occsensor.LOG");
        manager->VqErrAppPath(folder.path().string() + "\\");
        manager->VqErrAppMajor(1);
        manager->VqErrAppMinor(3);
        manager->VqErrAppRevision(1100);
        manager->VqErrLanguage(1000);
        manager->VqSaveErrLogFile(true);
        manager->VqErrProductName(product);
        manager->VqErrToolTips(true);
        return manager;
    }

    // Clicks a button of the dialog once the program waits for the user.
    static void ClickWhenShown(const std::string& button) {
        forms::Post(
            [button] { forms::user::Click(ErrorDialog().Item<forms::CommandButton>(button)); });
    }

    // Reports an error and answers the dialog with Continue.
    static int ReportAndContinue(VQ_ErrMng& manager, int32_t number,
                                 const std::string& description = "Failure", int32_t line = 10) {
        ClickWhenShown("cmdGoFurther");
        return manager.VqOnError(line, runtime::AutomationError(number, description), "frmMain",
                                 "cmdOK_Click");
    }

    std::filesystem::path LogPath() const { return folder.path() / "occsensor.LOG"; }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::string Golden(const std::string& name) {
        return ReadFile(testing_support::SourceDir() / "data" / name);
    }

    std::shared_ptr<forms::ScriptedUi> ui;
    std::shared_ptr<runtime::ManualClock> clock;
    testing_support::TempDir folder;
};
