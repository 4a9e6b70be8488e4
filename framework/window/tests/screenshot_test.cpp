// The frame with the test device layer in real Qt windows (offscreen), in English and German:
// every control stands where the model places it, inside its page and the window, and no text
// is wider than the control that shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/forms/button_bar.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/qt_convert.h"
#include "platform/forms/qt/renderer.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "window_fixture.h"

// The font library keeps caches for the life of the process, which the leak check would report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using forms::qt::Px;
using forms::qt::ToQ;

QApplication& App() {
    static int argc = 1;
    static char name[] = "framework_window_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

class ScreenshotTest : public WindowTest {
protected:
    void SetUp() override {
        App();
        WindowTest::SetUp();
        forms::qt::InstallRenderer();
    }
    void TearDown() override {
        for (const auto& form : forms::LoadedForms()) {
            form->QueryUnload = {};
            forms::Unload(*form);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        forms::qt::RemoveRenderer();
        WindowTest::TearDown();
    }

    QWidget* WidgetOf(const forms::Control& control) const {
        return forms::qt::WindowOf(*window)->WidgetOf(control);
    }

    // Every control shown: its widget is shown at the model's place, inside its parent.
    void ExpectWidgetsWhereTheModelPlacesThem(const std::string& shot) {
        auto* frame = forms::qt::WindowOf(*window);
        for (const auto& control : window->Controls()) {
            QWidget* widget = WidgetOf(*control);
            if (widget == nullptr || control->Kind() == forms::ControlKind::LoggerWindow) continue;
            SCOPED_TRACE(shot + ": " + control->Name() + " " + std::to_string(control->Index()));
            QWidget* parent = control->Container() ? WidgetOf(*control->Container()) : frame;
            EXPECT_EQ(widget->parentWidget(), parent);
            EXPECT_EQ(widget->isVisibleTo(frame), control->VisibleOnForm());
            if (!control->VisibleOnForm()) continue;
            if (control->Kind() == forms::ControlKind::MenuBar) {
                // Drawn across the top, above the page button bar.
                EXPECT_LE(widget->geometry().bottom(), Px(window->ButtonBar->Top()));
                continue;
            }
            const QRect model(Px(control->Left()), Px(control->Top()), Px(control->Width()), Px(control->Height()));
            EXPECT_EQ(widget->geometry(), model);
            EXPECT_TRUE(parent->rect().contains(widget->geometry()))
                << "outside its parent: " << model.x() << "," << model.y() << " " << model.width() << "x"
                << model.height() << " in " << parent->width() << "x" << parent->height();
        }
    }

    // No caption wider than the control that shows it.
    void ExpectNoTextCutOff(const std::string& shot) {
        for (const auto& control : window->Controls()) {
            QWidget* widget = WidgetOf(*control);
            if (widget == nullptr || !control->VisibleOnForm()) continue;
            SCOPED_TRACE(shot + ": " + control->Name() + " " + std::to_string(control->Index()));
            const QFontMetrics metrics(widget->font());
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
            } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
                EXPECT_LE(check->sizeHint().width(), check->width()) << check->text().toStdString();
            } else if (control->Kind() == forms::ControlKind::HeadingLine) {
                EXPECT_LT(metrics.horizontalAdvance(ToQ(control->Caption())), widget->width());
            } else if (control->Kind() == forms::ControlKind::TabStrip) {
                const auto& strip = static_cast<const forms::TabStrip&>(*control);
                for (const auto& tab : strip.Tabs()) {
                    EXPECT_LE(metrics.horizontalAdvance(ToQ(tab->Caption())), Px(tab->Width())) << tab->Caption();
                    EXPECT_LE(tab->Left() + tab->Width(), strip.Width()) << tab->Caption();
                }
            } else if (control->Kind() == forms::ControlKind::ButtonBar) {
                const auto& group = window->ButtonBar->Group(1);
                EXPECT_LE(metrics.horizontalAdvance(ToQ(group.Caption())), widget->width());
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

    void Save(const std::string& shot) {
        const char* dir = std::getenv("TORVA_TEST_BINARY_DIR");
        std::filesystem::path folder = dir ? std::filesystem::path(dir) : std::filesystem::current_path();
        EXPECT_TRUE(forms::qt::WindowOf(*window)->grab().save(ToQ((folder / (shot + ".png")).string())));
    }
};

TEST_F(ScreenshotTest, EveryPageInEnglishAndGerman) {
    struct Page {
        int16_t Button;
        const char* Tab;  // nullptr: the strip's selected tab
    };
    const Page pages[] = {{1, nullptr}, {1, "KEY:1"}, {1, "KEY:3"}, {1, "KEY:4"}, {2, nullptr}};
    for (int16_t offset : {0, 1000}) {
        Restart();
        StoreLanguage(offset);
        Open(1);
        QCoreApplication::processEvents();
        ASSERT_NE(forms::qt::WindowOf(*window), nullptr);
        // The Qt desktop measures the texts; the window's size is the model's.
        EXPECT_EQ(forms::qt::WindowOf(*window)->size(), QSize(Px(window->ScaleWidth()), Px(window->ScaleHeight())));
        for (const auto& page : pages) {
            window->ButtonBar->UserClickButton(window->ButtonBar->Group(1).Button(page.Button));
            if (page.Tab != nullptr) {
                auto& strip = window->Item<forms::TabStrip>("TabStrip", 0);
                strip.UserSelect(strip.TabItem(page.Tab));
            }
            QCoreApplication::processEvents();
            std::string shot = std::string(offset == 0 ? "frame_en_page" : "frame_de_page") +
                               std::to_string(M_PlugIn_Declarations::gintPageIndex);
            ExpectWidgetsWhereTheModelPlacesThem(shot);
            ExpectNoTextCutOff(shot);
            Save(shot);
        }
    }
}

}  // namespace
