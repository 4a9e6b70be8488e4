// The occupancy controller's window in real Qt windows (offscreen), in English and German: every
// page checked against the model and kept as a screenshot.
#include <gtest/gtest.h>

#include "framework/window/testing/screenshot_checks.h"
#include "occcontroller_fixture.h"

namespace {

class OccControllerScreenshotTest : public OccControllerTest {
protected:
    void SetUp() override {
        OccControllerTest::SetUp();
        window_testing::InstallOffscreenRenderer();
    }
    void TearDown() override {
        window_testing::RemoveOffscreenRenderer();
        OccControllerTest::TearDown();
    }
};

TEST_F(OccControllerScreenshotTest, EveryPageInEnglishAndGerman) {
    for (int16_t offset : {0, 1000}) {
        Restart();
        StoreLanguage(offset);
        Open(kLcd);
        window_testing::CheckEveryPage(*window, offset == 0 ? "occcontroller_en" : "occcontroller_de");
    }
}

}  // namespace
