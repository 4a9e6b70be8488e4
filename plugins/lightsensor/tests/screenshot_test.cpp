// The light sensor's window in real Qt windows (offscreen), in English and German: every page
// checked against the model and kept as a screenshot.
#include <gtest/gtest.h>

#include "framework/window/testing/screenshot_checks.h"
#include "lightsensor_fixture.h"

namespace {

class LightSensorScreenshotTest : public LightSensorTest {
protected:
    void SetUp() override {
        LightSensorTest::SetUp();
        window_testing::InstallOffscreenRenderer();
    }
    void TearDown() override {
        window_testing::RemoveOffscreenRenderer();
        LightSensorTest::TearDown();
    }
};

TEST_F(LightSensorScreenshotTest, EveryPageInEnglishAndGerman) {
    for (int16_t offset : {0, 1000}) {
        Restart();
        StoreLanguage(offset);
        Open(13);
        window_testing::CheckEveryPage(*window, offset == 0 ? "lightsensor_en" : "lightsensor_de");
    }
}

}  // namespace
