// The switch's window in real Qt windows (offscreen), in English and German, on the plain
// switch, the two-button switch and in the control mode: every page checked against the model
// and kept as a screenshot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/window/testing/screenshot_checks.h"
#include "libs/utilities/FormUtility.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/qt_convert.h"
#include "platform/forms/tab_strip.h"
#include "switch_fixture.h"

namespace {

class SwitchScreenshotTest : public SwitchTest {
protected:
    void SetUp() override {
        SwitchTest::SetUp();
        window_testing::InstallOffscreenRenderer();
    }
    void TearDown() override {
        window_testing::RemoveOffscreenRenderer();
        SwitchTest::TearDown();
    }
};

TEST_F(SwitchScreenshotTest, EveryPageInEnglishAndGerman) {
    struct Case {
        int32_t Command;
        const char* Object;
        const char* Shot;
    };
    for (const auto& c : {Case{13, kPlain, "switch"}, Case{13, kTwoButton, "switch_pairs"}, Case{22, kPlain, "switch_control"}}) {
        for (int16_t offset : {0, 1000}) {
            SCOPED_TRACE(testing::Message() << c.Shot << " " << offset);
            Restart();
            StoreLanguage(offset);
            Open(c.Command, c.Object);
            ASSERT_TRUE(window->IsLoaded());
            window_testing::CheckEveryPage(*window, std::string(c.Shot) + (offset == 0 ? "_en" : "_de"));
        }
    }
}

// Rows of two lists (the push buttons' inputs, the LEDs) end inside their frame's border; a
// function that needs fewer tabs takes the page up to the tab area, leaving no empty band.
TEST_F(SwitchScreenshotTest, ListRowsInsideTheirFramesAndThePageUnderTheTabs) {
    for (int16_t offset : {0, 1000}) {
        const std::string shot = offset == 0 ? "switch_scene_en" : "switch_scene_de";
        SCOPED_TRACE(shot);
        Restart();
        StoreLanguage(offset);
        Open(13);
        ASSERT_TRUE(window->IsLoaded());
        QCoreApplication::processEvents();
        auto* qt_window = forms::qt::WindowOf(*window);
        ASSERT_NE(qt_window, nullptr);
        for (const char* name : {"fraGeneral1", "fraGeneral4"}) {
            const auto& frame = window->Item<forms::Control>(name);
            ASSERT_TRUE(frame.VisibleOnForm()) << name;
            const QWidget* group = qt_window->WidgetOf(frame);
            ASSERT_NE(group, nullptr) << name;
            for (const auto& control : window->Controls()) {
                // A heading's line is the frame's own top edge; the rest keep inside.
                if (control->Container() != &frame || !control->VisibleOnForm() ||
                    control->Kind() == forms::ControlKind::HeadingLine) {
                    continue;
                }
                const QRect placed = qt_window->WidgetOf(*control)->geometry();
                EXPECT_LT(placed.right(), group->width() - 1)
                    << name << ": " << control->Name() << " " << control->Index() << " runs into the border";
            }
        }

        // In English the scene's four tabs need one row where the function's five needed two.
        auto& strip = window->Item<forms::TabStrip>("TabStrip", 0);
        const int32_t rows = strip.Rows();
        constexpr int32_t kScenePushbutton = 11;
        ASSERT_TRUE(M_PlugIn_Declarations::gobjFormUtility->SelectComboItem(
            window->Item<forms::ComboBox>("ComboBox", 0), kScenePushbutton));
        if (offset == 0) {
            EXPECT_LT(strip.Rows(), rows);
        }
        QCoreApplication::processEvents();
        const auto& page = window->Item<forms::Control>("VQFrame", M_PlugIn_Declarations::gintPageIndex);
        const QWidget* strip_widget = qt_window->WidgetOf(strip);
        const int client_top =
            strip_widget->y() + forms::qt::Px(forms::TabStrip::Border + strip.Rows() * forms::TabStrip::RowHeight);
        EXPECT_LE(qt_window->WidgetOf(page)->y(), client_top);
        window_testing::ExpectWidgetsWhereTheModelPlacesThem(*window, shot);
        window_testing::SaveScreenshot(*window, shot);
    }
}

}  // namespace
