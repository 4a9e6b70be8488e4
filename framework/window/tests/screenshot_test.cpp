// The frame with the test device layer in real Qt windows (offscreen), in English and German:
// every page checked against the model and kept as a screenshot.
#include <gtest/gtest.h>

#include "framework/window/testing/screenshot_checks.h"
#include "window_fixture.h"

namespace {

class ScreenshotTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window_testing::InstallOffscreenRenderer();
    }
    void TearDown() override {
        window_testing::RemoveOffscreenRenderer();
        WindowTest::TearDown();
    }
};

TEST_F(ScreenshotTest, EveryPageInEnglishAndGerman) {
    for (int16_t offset : {0, 1000}) {
        Restart();
        StoreLanguage(offset);
        Open(1);
        window_testing::CheckEveryPage(*window, offset == 0 ? "frame_en" : "frame_de");
    }
}

}  // namespace
