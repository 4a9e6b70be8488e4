// The occupancy sensor's window in real Qt windows (offscreen), in English and German: every
// page checked against the model and kept as a screenshot.
#include <gtest/gtest.h>

#include "framework/window/testing/screenshot_checks.h"
#include "occsensor_fixture.h"

namespace {

class OccSensorScreenshotTest : public OccSensorTest {
protected:
    void SetUp() override {
        OccSensorTest::SetUp();
        window_testing::InstallOffscreenRenderer();
    }
    void TearDown() override {
        window_testing::RemoveOffscreenRenderer();
        OccSensorTest::TearDown();
    }
};

TEST_F(OccSensorScreenshotTest, EveryPageInEnglishAndGerman) {
    for (int16_t offset : {0, 1000}) {
        Restart();
        StoreLanguage(offset);
        Open(13);
        window_testing::CheckEveryPage(*window, offset == 0 ? "occsensor_en" : "occsensor_de");
    }
}

}  // namespace
