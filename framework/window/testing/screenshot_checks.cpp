#include "framework/window/testing/screenshot_checks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSize>

#include <vector>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/window/frmMain.h"
#include "platform/forms/button_bar.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/qt_convert.h"
#include "platform/forms/qt/testing/form_checks.h"
#include "platform/forms/tab_strip.h"

namespace window_testing {

namespace {

using forms::qt::Px;

// The tab strips the page shows now.
std::vector<forms::TabStrip*> VisibleStrips(const frmMain& window) {
    std::vector<forms::TabStrip*> strips;
    for (auto* control : window.ControlArray("TabStrip")) {
        if (control->VisibleOnForm()) strips.push_back(static_cast<forms::TabStrip*>(control));
    }
    return strips;
}

void CheckPage(frmMain& window, const std::string& prefix) {
    QCoreApplication::processEvents();
    const std::string shot = prefix + "_page" + std::to_string(M_PlugIn_Declarations::gintPageIndex);
    ExpectWidgetsWhereTheModelPlacesThem(window, shot);
    ExpectNoTextCutOff(window, shot);
    SaveScreenshot(window, shot);
}

}  // namespace

void InstallOffscreenRenderer() { forms::qt::testing::InstallOffscreenRenderer(); }

void RemoveOffscreenRenderer() { forms::qt::testing::RemoveOffscreenRenderer(); }

void ExpectWidgetsWhereTheModelPlacesThem(const frmMain& window, const std::string& shot) {
    forms::qt::testing::ExpectWidgetsWhereTheModelPlacesThem(window, shot);
}

void ExpectNoTextCutOff(const frmMain& window, const std::string& shot) {
    forms::qt::testing::ExpectNoTextCutOff(window, shot);
}

void SaveScreenshot(const frmMain& window, const std::string& shot) { forms::qt::testing::SaveScreenshot(window, shot); }

void CheckEveryPage(frmMain& window, const std::string& prefix) {
    QCoreApplication::processEvents();
    ASSERT_NE(forms::qt::WindowOf(window), nullptr);
    // The Qt desktop measures the texts; the window's size is the model's.
    EXPECT_EQ(forms::qt::WindowOf(window)->size(), QSize(Px(window.ScaleWidth()), Px(window.ScaleHeight())));
    auto& pages = window.ButtonBar->Group(1);
    for (int16_t b = 1; b <= pages.ButtonCount(); ++b) {
        window.ButtonBar->UserClickButton(pages.Button(b));
        QCoreApplication::processEvents();
        const auto strips = VisibleStrips(window);
        if (strips.empty()) CheckPage(window, prefix);
        for (auto* strip : strips) {
            for (std::size_t t = 0; t < strip->Tabs().size(); ++t) {
                strip->UserSelect(*strip->Tabs()[t]);
                CheckPage(window, prefix);
            }
        }
    }
}

}  // namespace window_testing
