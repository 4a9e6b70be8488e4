#include "framework/window/testing/screenshot_checks.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/window/frmMain.h"
#include "platform/forms/button_bar.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/qt_convert.h"
#include "platform/forms/qt/renderer.h"
#include "platform/forms/qt/testing/offscreen_application.h"
#include "platform/forms/tab_strip.h"

namespace window_testing {

namespace {

using forms::qt::Px;
using forms::qt::ToQ;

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
    auto* frame = forms::qt::WindowOf(window);
    ASSERT_NE(frame, nullptr) << shot;
    for (const auto& control : window.Controls()) {
        QWidget* widget = WidgetOf(window, *control);
        if (widget == nullptr || control->Kind() == forms::ControlKind::LoggerWindow) continue;
        SCOPED_TRACE(shot + ": " + control->Name() + " " + std::to_string(control->Index()));
        QWidget* parent = control->Container() ? WidgetOf(window, *control->Container()) : frame;
        EXPECT_EQ(widget->parentWidget(), parent);
        EXPECT_EQ(widget->isVisibleTo(frame), control->VisibleOnForm());
        if (!control->VisibleOnForm()) continue;
        if (control->Kind() == forms::ControlKind::MenuBar) {
            // Drawn across the top, above the page button bar.
            EXPECT_LE(widget->geometry().bottom(), Px(window.ButtonBar->Top()));
            continue;
        }
        const QRect model(Px(control->Left()), Px(control->Top()), Px(control->Width()), Px(control->Height()));
        EXPECT_EQ(widget->geometry(), model);
        EXPECT_TRUE(parent->rect().contains(widget->geometry()))
            << "outside its parent: " << model.x() << "," << model.y() << " " << model.width() << "x"
            << model.height() << " in " << parent->width() << "x" << parent->height();
    }
}

void ExpectNoTextCutOff(const frmMain& window, const std::string& shot) {
    for (const auto& control : window.Controls()) {
        QWidget* widget = WidgetOf(window, *control);
        if (widget == nullptr || !control->VisibleOnForm()) continue;
        SCOPED_TRACE(shot + ": " + control->Name() + " " + std::to_string(control->Index()));
        const QFontMetrics metrics(widget->font());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->wordWrap()) {
                // A wrapped text must fit in the label's height at its width.
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
            } else {
                EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
            }
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            EXPECT_LE(check->sizeHint().width(), check->width()) << check->text().toStdString();
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // Every entry whole in the open list: in the box's width or in the list's own.
            QAbstractItemView& list = *combo->view();
            EXPECT_LE(list.sizeHintForColumn(0), std::max(list.minimumWidth(), combo->width()) - 2 * list.frameWidth())
                << combo->currentText().toStdString();
        } else if (control->Kind() == forms::ControlKind::HeadingLine) {
            EXPECT_LT(metrics.horizontalAdvance(ToQ(control->Caption())), widget->width());
        } else if (control->Kind() == forms::ControlKind::TabStrip) {
            const auto& strip = static_cast<const forms::TabStrip&>(*control);
            for (const auto& tab : strip.Tabs()) {
                EXPECT_LE(metrics.horizontalAdvance(ToQ(tab->Caption())), Px(tab->Width())) << tab->Caption();
                EXPECT_LE(tab->Left() + tab->Width(), strip.Width()) << tab->Caption();
            }
        } else if (control->Kind() == forms::ControlKind::ButtonBar) {
            const auto& group = window.ButtonBar->Group(1);
            // The group caption may take a smaller size to fit, as the bar draws it.
            const QFont caption =
                forms::qt::FontFitting(forms::qt::ToQFont(window.ButtonBar->Font()), ToQ(group.Caption()), widget->width());
            EXPECT_LE(QFontMetrics(caption).horizontalAdvance(ToQ(group.Caption())), widget->width());
            for (int16_t b = 1; b <= group.ButtonCount(); ++b) {
                EXPECT_LE(metrics.horizontalAdvance(ToQ(group.Button(b).Caption())), widget->width());
            }
        } else if (control->Kind() == forms::ControlKind::ButtonLine) {
            for (auto* button : widget->findChildren<QPushButton*>()) {
                EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
            }
            for (auto* status : widget->findChildren<QLabel*>()) {
                EXPECT_LE(status->sizeHint().width(), status->width()) << status->text().toStdString();
            }
        }
    }
}

void SaveScreenshot(const frmMain& window, const std::string& shot) {
    const auto path = forms::qt::ScreenshotFolder() / (shot + ".png");
    EXPECT_TRUE(forms::qt::WindowOf(window)->grab().save(ToQ(path.string()))) << path;
}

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
