// The occupancy sensor's window in real Qt windows (offscreen), in English and German: every
// page checked against the model and kept as a screenshot, and so is every other window the
// user can open from it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/window/testing/screenshot_checks.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/errmng/frmError.h"
#include "libs/splash/VQ_SplScr.h"
#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/qt/testing/window_checks.h"
#include "platform/forms/user_input.h"
#include "occsensor_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

class OccSensorScreenshotTest : public OccSensorTest {
protected:
    void SetUp() override {
        OccSensorTest::SetUp();
        window_testing::InstallOffscreenRenderer();
    }
    void TearDown() override {
        window_testing::RemoveOffscreenRenderer();
        OccSensorTest::TearDown();
    }
    void ClickTool(const char* band, const char* tool) {
        window->ActiveBar->UserClickTool(window->ActiveBar->Band(band).Tool(tool));
    }
    static forms::Form* LoadedForm(const std::string& name) {
        for (const auto& form : forms::LoadedForms()) {
            if (form->Name() == name) return form.get();
        }
        return nullptr;
    }
    // Checks the form once `open` showed it and closes it again; a modal form keeps `open`
    // running until then, so the check waits in the event loop for the form to be shown.
    static void WhileShown(const std::string& name, const std::function<void()>& open,
                           const std::function<void(forms::Form&)>& close,
                           const std::function<void(forms::Form&)>& before_check = {}) {
        bool seen = false;
        int tries = 50;
        std::function<void()> look = [&] {
            forms::Form* form = LoadedForm(name);
            if (form == nullptr || !form->Visible()) {
                if (--tries > 0) forms::Post(look);
                return;
            }
            seen = true;
            if (before_check) before_check(*form);
            forms::qt::CheckWindow(*form, Shot(name));
            close(*form);
        };
        forms::Post(look);
        open();
        while (!seen && tries > 0) forms::DoEvents();
        EXPECT_TRUE(seen) << name;
    }
    static std::string Shot(const std::string& name) { return "occsensor_" + Language() + "_" + name; }
    static std::string Language() { return M_Resources::gintLanguageOffset == 0 ? "en" : "de"; }
};

TEST_F(OccSensorScreenshotTest, EveryPageInEnglishAndGerman) {
    for (int16_t offset : {0, 1000}) {
        Restart();
        StoreLanguage(offset);
        Open(13);
        window_testing::CheckEveryPage(*window, offset == 0 ? "occsensor_en" : "occsensor_de");
    }
}

TEST_F(OccSensorScreenshotTest, EveryOtherWindowInEnglishAndGerman) {
    for (int16_t offset : {0, 1000}) {
        SCOPED_TRACE(offset);
        Restart();
        StoreLanguage(offset);
        Open(13);
        WhileShown("frmDevInfo", [&] { ClickTool("Help", "DeviceInfo"); },
                   [](forms::Form& form) { forms::user::Click(form.Item<forms::CommandButton>("cmdClose")); });
        WhileShown("frmAbout", [&] { ClickTool("Help", "About"); },
                   [](forms::Form& form) { forms::Unload(form); });
        WhileShown("frmMultiDevice", [&] { ClickTool("File", "SpreadParameters"); },
                   [](forms::Form& form) { static_cast<MultiDeviceWindow&>(form).cmdCancel->UserClick(); });
        // The error dialog with its details open, as far as the user can enlarge it.
        WhileShown(
            "frmError",
            [&] { decl::gobjErrMng->VqOnError(10, runtime::AutomationError(5, "Invalid procedure call"), "M", "P"); },
            [](forms::Form& form) { forms::user::Click(form.Item<forms::CommandButton>("cmdGoFurther")); },
            [](forms::Form& form) { forms::user::Click(form.Item<forms::CommandButton>("cmdDetails")); });
        WhileShown("frmSplash", [&] { decl::gobjSplash->VqSplashShow(); },
                   [](forms::Form&) { decl::gobjSplash->VqSplashHide(); });
        // The dialogs the libraries keep hidden for the next time go with the window.
        for (const auto& form : forms::LoadedForms()) {
            form->QueryUnload = {};
            forms::Unload(*form);
        }
    }
}

}  // namespace
