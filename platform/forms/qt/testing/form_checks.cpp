#include "platform/forms/qt/testing/form_checks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "platform/forms/button_bar.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/qt_convert.h"
#include "platform/forms/qt/renderer.h"
#include "platform/forms/qt/testing/offscreen_application.h"
#include "platform/forms/tab_strip.h"

namespace forms::qt::testing {

namespace {

QWidget* WidgetOf(const Form& form, const Control& control) { return WindowOf(form)->WidgetOf(control); }

// The top of the form's button bar, below which a menu bar must end; -1 without one.
int ButtonBarTop(const Form& form) {
    for (const auto& control : form.Controls())
        if (control->Kind() == ControlKind::ButtonBar) return Px(control->Top());
    return -1;
}

}  // namespace

void InstallOffscreenRenderer() {
    OffscreenApplication();
    InstallRenderer();
}

void RemoveOffscreenRenderer() {
    for (const auto& form : LoadedForms()) {
        form->QueryUnload = {};
        Unload(*form);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RemoveRenderer();
}

void ExpectWidgetsWhereTheModelPlacesThem(const Form& form, const std::string& shot) {
    auto* frame = WindowOf(form);
    ASSERT_NE(frame, nullptr) << shot;
    for (const auto& control : form.Controls()) {
        QWidget* widget = WidgetOf(form, *control);
        if (widget == nullptr || control->Kind() == ControlKind::LoggerWindow) continue;
        SCOPED_TRACE(shot + ": " + control->Name() + " " + std::to_string(control->Index()));
        QWidget* parent = control->Container() ? WidgetOf(form, *control->Container()) : frame;
        EXPECT_EQ(widget->parentWidget(), parent);
        EXPECT_EQ(widget->isVisibleTo(frame), control->VisibleOnForm());
        if (!control->VisibleOnForm()) continue;
        if (control->Kind() == ControlKind::MenuBar) {
            // Drawn across the top, above the page button bar.
            if (ButtonBarTop(form) >= 0) {
                EXPECT_LE(widget->geometry().bottom(), ButtonBarTop(form));
            }
            continue;
        }
        const QRect model(Px(control->Left()), Px(control->Top()), Px(control->Width()), Px(control->Height()));
        EXPECT_EQ(widget->geometry(), model);
        EXPECT_TRUE(parent->rect().contains(widget->geometry()))
            << "outside its parent: " << model.x() << "," << model.y() << " " << model.width() << "x"
            << model.height() << " in " << parent->width() << "x" << parent->height();
    }
}

void ExpectNoTextCutOff(const Form& form, const std::string& shot) {
    for (const auto& control : form.Controls()) {
        QWidget* widget = WidgetOf(form, *control);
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
            // Its hint is as wide as the longest item needs.
            EXPECT_LE(combo->sizeHint().width(), combo->width()) << combo->currentText().toStdString();
        } else if (control->Kind() == ControlKind::HeadingLine) {
            EXPECT_LT(metrics.horizontalAdvance(ToQ(control->Caption())), widget->width());
        } else if (control->Kind() == ControlKind::TabStrip) {
            const auto& strip = static_cast<const TabStrip&>(*control);
            for (const auto& tab : strip.Tabs()) {
                EXPECT_LE(metrics.horizontalAdvance(ToQ(tab->Caption())), Px(tab->Width())) << tab->Caption();
                EXPECT_LE(tab->Left() + tab->Width(), strip.Width()) << tab->Caption();
            }
        } else if (control->Kind() == ControlKind::ButtonBar) {
            const auto& group = static_cast<const ButtonBar&>(*control).Group(1);
            EXPECT_LE(metrics.horizontalAdvance(ToQ(group.Caption())), widget->width());
            for (int16_t b = 1; b <= group.ButtonCount(); ++b) {
                EXPECT_LE(metrics.horizontalAdvance(ToQ(group.Button(b).Caption())), widget->width());
            }
        } else if (control->Kind() == ControlKind::ButtonLine) {
            for (auto* button : widget->findChildren<QPushButton*>()) {
                EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
            }
            for (auto* status : widget->findChildren<QLabel*>()) {
                EXPECT_LE(status->sizeHint().width(), status->width()) << status->text().toStdString();
            }
        }
    }
}

void SaveScreenshot(const Form& form, const std::string& shot) {
    const auto path = ScreenshotFolder() / (shot + ".png");
    EXPECT_TRUE(WindowOf(form)->grab().save(ToQ(path.string()))) << path;
}

}  // namespace forms::qt::testing
