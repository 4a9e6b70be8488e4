// The container with its controls in real offscreen windows, in both languages: every widget
// where the model places it, no text cut off, and a screenshot of each.
#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>

#include "controls/propwin/host/ContainerForm.h"
#include "controls/propwin/host/container_program.h"
#include "framework/host/M_Resources.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/testing/form_checks.h"
#include "platform/forms/tests/forms_fixture.h"
#include "platform/testing/temp_home.h"

namespace {

namespace checks = forms::qt::testing;

class ScreenshotTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { checks::InstallOffscreenRenderer(); }
    void TearDown() override {
        checks::RemoveOffscreenRenderer();
        M_Resources::ResetResources();
    }
    testing_support::TempDir folder;
};

TEST_P(ScreenshotTest, TheContainerShowsEveryControlWhereTheModelPlacesIt) {
    const std::string language = GetParam();
    propwin_host::UseLanguage(language);
    auto form = std::make_shared<propwin_host::ContainerForm>(folder.path() / "c.bags", [](const std::string&) {});
    form->Show();
    const auto demo = std::filesystem::weakly_canonical(testing_support::SourceDir() / ".." / ".." / ".." / "demo" / "propwin");
    form->Picture->SetFilePath((demo / "floor-plan.bmp").string());
    form->Icon->SetFilePath((demo / "device-icon.bmp").string());
    form->Description->SetDescription(language == "de" ? "Zweiter Stock, Besprechungsraum" : "Second floor, meeting room");
    QCoreApplication::processEvents();

    const std::string shot = "propwin_container_" + language;
    checks::ExpectWidgetsWhereTheModelPlacesThem(*form, shot);
    checks::ExpectNoTextCutOff(*form, shot);
    for (auto* chooser : {form->Picture.get(), form->Icon.get()}) {
        auto* button = qobject_cast<QPushButton*>(forms::qt::WindowOf(*form)->WidgetOf(chooser->BrowseButton()));
        ASSERT_NE(button, nullptr);
        EXPECT_LT(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width()) << shot;
    }
    checks::SaveScreenshot(*form, shot);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotTest, ::testing::Values("en", "de"));

}  // namespace
