#include "framework/window/testing/screenshot_checks.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/window/frmMain.h"
#include "platform/forms/button_bar.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/qt_convert.h"
#include "platform/forms/qt/renderer.h"
#include "platform/forms/qt/testing/offscreen_application.h"
#include "platform/forms/qt/testing/window_checks.h"
#include "platform/forms/tab_strip.h"

namespace window_testing {

namespace {

using forms::qt::Px;

QWidget* WidgetOf(const frmMain& window, const forms::Control& control) {
    return forms::qt::WindowOf(window)->WidgetOf(control);
}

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

void InstallOffscreenRenderer() {
    forms::qt::OffscreenApplication();
    forms::qt::InstallRenderer();
}

void RemoveOffscreenRenderer() {
    for (const auto& form : forms::LoadedForms()) {
        form->QueryUnload = {};
        forms::Unload(*form);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::qt::RemoveRenderer();
}

void ExpectWidgetsWhereTheModelPlacesThem(const frmMain& window, const std::string& shot) {
    forms::qt::ExpectWidgetsWhereTheModelPlacesThem(window, shot);
    // The menu bar is drawn across the top, above the page button bar.
    for (const auto& control : window.Controls()) {
        if (control->Kind() != forms::ControlKind::MenuBar || !control->VisibleOnForm()) continue;
        QWidget* widget = WidgetOf(window, *control);
        if (widget == nullptr) continue;
        EXPECT_LE(widget->geometry().bottom(), Px(window.ButtonBar->Top())) << shot;
    }
}

void ExpectNoTextCutOff(const frmMain& window, const std::string& shot) {
    forms::qt::ExpectNoTextCutOff(window, shot);
}

void SaveScreenshot(const frmMain& window, const std::string& shot) { forms::qt::SaveScreenshot(window, shot); }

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
