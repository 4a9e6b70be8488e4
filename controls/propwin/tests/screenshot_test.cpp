// The container with its controls in real offscreen windows, in both languages: every widget
// where the model places it, no text cut off, and a screenshot of each.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "controls/propwin/host/ContainerForm.h"
#include "controls/propwin/host/container_program.h"
#include "framework/host/M_Resources.h"
#include "platform/forms/user_input.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/renderer.h"
#include "platform/forms/qt/testing/offscreen_application.h"
#include "platform/forms/qt/testing/window_checks.h"
#include "platform/forms/tests/forms_fixture.h"
#include "platform/testing/temp_home.h"

namespace {

class ScreenshotTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        forms::qt::OffscreenApplication();
        forms::qt::InstallRenderer();
    }
    void TearDown() override {
        for (const auto& form : forms::LoadedForms()) forms::Unload(*form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        forms::qt::RemoveRenderer();
        M_Resources::ResetResources();
    }
    testing_support::TempDir folder;
};

TEST_P(ScreenshotTest, TheContainerShowsEveryControlWhereTheModelPlacesIt) {
    const std::string language = GetParam();
    propwin_host::UseLanguage(language);
    auto form = std::make_shared<propwin_host::ContainerForm>(folder.path() / "c.bags", [](const std::string&) {});
    form->Show();
    // The demo's pictures under a short path, so that the path boxes show where they come from.
    const auto demo = testing_support::SourceDir() / ".." / ".." / ".." / "demo" / "propwin";
    for (const char* name : {"floor-plan.bmp", "device-icon.bmp"})
        std::filesystem::copy_file(demo / name, folder.path() / name);
    form->Picture->SetFilePath((folder.path() / "floor-plan.bmp").string());
    form->Icon->SetFilePath((folder.path() / "device-icon.bmp").string());
    form->Description->SetDescription(language == "de" ? "Zweiter Stock, Besprechungsraum" : "Second floor, meeting room");
    QCoreApplication::processEvents();

    const std::string shot = "propwin_container_" + language;
    forms::qt::ExpectWidgetsWhereTheModelPlacesThem(*form, shot);
    forms::qt::ExpectNoTextCutOff(*form, shot);
    for (auto* chooser : {form->Picture.get(), form->Icon.get()}) {
        auto* button = qobject_cast<QPushButton*>(forms::qt::WindowOf(*form)->WidgetOf(chooser->BrowseButton()));
        ASSERT_NE(button, nullptr);
        EXPECT_LT(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width()) << shot;
    }
    forms::qt::SaveScreenshot(*form, shot);

    // A task being written: the borderless note window.
    forms::user::Click(form->Tasks->ButtonAddTask());
    auto note = form->Tasks->Note();
    ASSERT_NE(note, nullptr);
    note->SetContent(language == "de" ? "Elektriker anrufen\r\nwegen Raum 2.14" : "Call the electrician\r\nabout room 2.14");
    note->SetCreationDate("13.12.2026");
    note->SetCreationTime("21:13");
    QCoreApplication::processEvents();
    const std::string note_shot = "propwin_note_" + language;
    // The date as drawn ends well before the time begins.
    auto* date = qobject_cast<QLabel*>(forms::qt::WindowOf(*note)->WidgetOf(note->DateLabel()));
    auto* time = qobject_cast<QLabel*>(forms::qt::WindowOf(*note)->WidgetOf(note->TimeLabel()));
    ASSERT_NE(date, nullptr);
    ASSERT_NE(time, nullptr);
    const int date_end = date->x() + QFontMetrics(date->font()).horizontalAdvance(date->text());
    EXPECT_LE(date_end, date->geometry().right() + 1) << note_shot;
    EXPECT_GE(time->x() - date_end, 6) << note_shot;
    EXPECT_TRUE(forms::qt::WindowOf(*note)->windowFlags().testFlag(Qt::FramelessWindowHint));
    // (Its close label overhangs its box by design, and its border is drawn with lines, so the
    // window is only pictured here.)
    forms::qt::SaveScreenshot(*note, note_shot);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotTest, ::testing::Values("en", "de"));

}  // namespace
