// The device information window in a real window, rendered offscreen: the screenshot shows the
// state bar's colour where the model puts it and the captions in the chosen language.
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "libs/lnsutils/KD_DevInfoWindow.h"
#include "libs/lnsutils/frmDevInfo.h"
#include "device_fixture.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/renderer.h"
#include "platform/forms/qt/testing/offscreen_application.h"

namespace {

using lnsutils_testing::LnsUtilsTest;

// SetUp creates the offscreen application before the base fixture runs and installs the renderer
// after it, so the forms built later get Qt widgets. TearDown first lets the base fixture unload
// the forms, then handles any queued deferred deletions, and only then removes the renderer.
class DevInfoWindowTest : public LnsUtilsTest {
protected:
    void SetUp() override {
        forms::qt::OffscreenApplication();
        LnsUtilsTest::SetUp();
        forms::qt::InstallRenderer();
    }
    void TearDown() override {
        LnsUtilsTest::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        forms::qt::RemoveRenderer();
    }
};

TEST_F(DevInfoWindowTest, ScreenshotInBothLanguages) {
    struct Case {
        int16_t language;
        const char* path_caption;
        const char* close;
        const char* state;
    };
    // Language 0 gives the English captions and 1000 gives the German ones.
    const Case cases[] = {
        {0, "Subsystem Path", "Close", "Configured, online"},
        {1000, "Untersystem-Pfad", "Schließen", "Konfiguriert, online"},
    };
    for (const auto& c : cases) {
        // A new window for each case, because a language set after the window has loaded reaches
        // only its next load.
        KD_DevInfoWindow info;
        info.Language(c.language);
        info.FormCaption("Occupancy Sensor");
        info.Show(V(Device("Lamp1")));
        // Handles pending events so that the Qt window exists before WindowOf looks it up.
        QCoreApplication::processEvents();
        auto& model = info.Window();
        auto* window = forms::qt::WindowOf(model);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Occupancy Sensor");
        // The model measures 15 units to a pixel here, so the height of 5640 becomes 376 pixels.
        EXPECT_EQ(window->size(), QSize(frmDevInfo::kWidth / 15, 5640 / 15));

        // Frame index 2 is the group box that carries the subsystem path caption.
        auto* path_frame = qobject_cast<QGroupBox*>(window->WidgetOf(*model.Find("Frame", 2)));
        ASSERT_NE(path_frame, nullptr);
        EXPECT_EQ(path_frame->title().toStdString(), c.path_caption);
        auto* close = qobject_cast<QPushButton*>(window->WidgetOf(model.cmdClose()));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text().toStdString(), c.close);
        auto* state = qobject_cast<QLineEdit*>(window->WidgetOf(model.Text1(frmDevInfo::kState)));
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->text().toStdString(), c.state);
        EXPECT_TRUE(state->isReadOnly());

        // The screenshot, kept with the run's other screenshots for a look by eye.
        const auto path = forms::qt::ScreenshotFolder() / (c.language == 0 ? "dev_info_en.png" : "dev_info_de.png");
        const QString file = QString::fromStdString(path.string());
        ASSERT_TRUE(window->grab().save(file));
        // The saved file is read back, so the pixels checked are the ones in the screenshot.
        QImage shot(file);
        ASSERT_FALSE(shot.isNull());
        // On a high-DPI screen the grab is larger than the widget. With a scale of 2.0, for
        // example, the window point (100, 40) becomes pixel (200, 80).
        const qreal scale = shot.width() / static_cast<qreal>(window->width());
        QWidget* bar = window->WidgetOf(model.shpState());
        ASSERT_NE(bar, nullptr);
        // The bar's centre is mapped into window coordinates before scaling, because the
        // screenshot covers the whole window.
        const QPoint middle = bar->mapTo(window, bar->rect().center());
        EXPECT_EQ(shot.pixelColor(QPoint(static_cast<int>(middle.x() * scale), static_cast<int>(middle.y() * scale))),
                  QColor(0, 128, 0));
        // The bar has no border line: its corner is green too.
        const QPoint corner = bar->mapTo(window, QPoint(0, 0));
        // A border line would colour pixel (0, 0) of the bar, so a green corner shows that none is
        // drawn.
        EXPECT_EQ(shot.pixelColor(QPoint(static_cast<int>(corner.x() * scale), static_cast<int>(corner.y() * scale))),
                  QColor(0, 128, 0));
    }
}

}  // namespace
