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
        for (const char* device : {"ConstLight 1", "ConstLight 2"}) {
            SCOPED_TRACE(std::string(device) + " " + std::to_string(offset));
            Restart();
            StoreLanguage(offset);
            Open(device);
            const std::string prefix = std::string("constlight_") + (device[11] == '1' ? "switching" : "constant") +
                                       (offset == 0 ? "_en" : "_de");
            window_testing::CheckEveryPage(*window, prefix);
        }
    }
}

}  // namespace
