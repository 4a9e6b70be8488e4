// The command module's window in real Qt windows (offscreen), in English and German: every
// page of the configure and the monitor command checked against the model and kept as a
// screenshot.
#include <gtest/gtest.h>

#include "framework/window/testing/screenshot_checks.h"
#include "cmdmodule_fixture.h"

namespace {

class CmdModuleScreenshotTest : public CmdModuleTest {
protected:
    void SetUp() override {
        CmdModuleTest::SetUp();
        window_testing::InstallOffscreenRenderer();
    }
    void TearDown() override {
        window_testing::RemoveOffscreenRenderer();
        CmdModuleTest::TearDown();
    }
};

TEST_F(CmdModuleScreenshotTest, EveryPageInEnglishAndGerman) {
    for (int16_t offset : {0, 1000}) {
        Restart();
        StoreLanguage(offset);
        Open(13);
        window_testing::CheckEveryPage(*window, offset == 0 ? "cmdmodule_en" : "cmdmodule_de");
    }
}

}  // namespace
