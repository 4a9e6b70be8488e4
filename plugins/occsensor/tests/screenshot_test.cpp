// The occupancy sensor's window in real Qt windows (offscreen), in English and German: every
// page checked against the model and kept as a screenshot, and so is every other window the
// user can open from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

#include "framework/window/testing/screenshot_checks.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/errmng/frmError.h"
#include "libs/splash/VQ_SplScr.h"
#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/help_window.h"
#include "platform/forms/qt/testing/offscreen_application.h"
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

// F1 in the real window opens the program's help window at the topic of the page shown: one
// window for the program, which shows the next page asked for and goes with the program's
// windows.
TEST_F(OccSensorScreenshotTest, F1OpensTheHelpWindowAtThePageShown) {
    std::filesystem::copy(Source() / "help", program_dir.path() / "help");
    QPointer<QWidget> help;
    for (int16_t offset : {0, 1000}) {
        SCOPED_TRACE(offset);
        Restart();
        StoreLanguage(offset);
        Open(13);
        std::vector<int16_t> pages;
        for (int16_t button : {1, 2}) {
            window->ButtonBar_ButtonClick(window->ButtonBar->Group(1).Button(button));
            pages.push_back(decl::gintPageIndex);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
            QCoreApplication::sendEvent(forms::qt::WindowOf(*window), &press);
            QCoreApplication::sendEvent(forms::qt::WindowOf(*window), &release);
            QCoreApplication::processEvents();
            if (help.isNull()) help = forms::qt::HelpWindow();
            ASSERT_FALSE(help.isNull());
            EXPECT_EQ(forms::qt::HelpWindow(), help.data());
            EXPECT_TRUE(help->isVisible());
            const auto* browser = help->findChild<QTextBrowser*>("Pages");
            ASSERT_NE(browser, nullptr);
            EXPECT_EQ(QFileInfo(browser->source().toLocalFile()).fileName().toStdString(),
                      std::to_string(decl::gintPageIndex + 1000) + ".html");
            help->grab().save(QString::fromStdString(
                (forms::qt::ScreenshotFolder() / (Shot("help") + std::to_string(button) + ".png")).string()));
        }
        EXPECT_NE(pages[0], pages[1]);
        forms::Unload(*window);
    }
    window_testing::RemoveOffscreenRenderer();
    EXPECT_TRUE(help.isNull());
    window_testing::InstallOffscreenRenderer();
}

}  // namespace
