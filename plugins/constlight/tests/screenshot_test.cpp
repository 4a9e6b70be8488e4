// The constant light controller's window in real Qt windows (offscreen), in English and German:
// every page of both layouts (switching on/off with one group, constant light with two) checked
// against the model and kept as a screenshot.
#include <gtest/gtest.h>

#include "framework/window/testing/screenshot_checks.h"
#include "constlight_fixture.h"

namespace {

class ConstLightScreenshotTest : public ConstLightTest {
protected:
    void SetUp() override {
        ConstLightTest::SetUp();
        window_testing::InstallOffscreenRenderer();
    }
    void TearDown() override {
        window_testing::RemoveOffscreenRenderer();
        ConstLightTest::TearDown();
    }
};

TEST_F(ConstLightScreenshotTest, EveryPageOfBothLayoutsInEnglishAndGerman) {
    for (int16_t offset : {0, 1000}) {
        SCOPED_TRACE(offset);
        Restart();
        StoreLanguage(offset);
        Open("ConstLight 2");  // constant light, two groups: every page is offered
        const std::string language = offset == 0 ? "_en" : "_de";
        window_testing::CheckEveryPage(*window, "constlight_constant" + language);
        Choose(0, 0);
        window_testing::CheckEveryPage(*window, "constlight_switching" + language);
    }
}

}  // namespace
