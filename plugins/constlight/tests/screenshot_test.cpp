// The constant light controller's window in real Qt windows (offscreen), in English and German:
// every page of both layouts (switching on/off, constant light) on both templates checked against
// the model and kept as a screenshot.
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
    // "ConstLight 2" (two groups) offers every page; only "ConstLight 1", of the
    // application-dependent template, shows the hint that its mode must match the device's
    // application, and the general settings below it.
    struct Case {
        const char* Device;
        const char* Shot;
    };
    for (const auto& c : {Case{"ConstLight 1", "constlight_app"}, Case{"ConstLight 2", "constlight"}}) {
        for (int16_t offset : {0, 1000}) {
            SCOPED_TRACE(testing::Message() << c.Device << " " << offset);
            Restart();
            StoreLanguage(offset);
            Open(c.Device);
            const std::string language = offset == 0 ? "_en" : "_de";
            Choose(0, 1);
            window_testing::CheckEveryPage(*window, c.Shot + std::string("_constant") + language);
            Choose(0, 0);
            window_testing::CheckEveryPage(*window, c.Shot + std::string("_switching") + language);
        }
    }
}

}  // namespace
