// The switch's window in real Qt windows (offscreen), in English and German, on the plain
// switch, the two-button switch and in the control mode: every page checked against the model
// and kept as a screenshot.
#include <gtest/gtest.h>

#include "framework/window/testing/screenshot_checks.h"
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

}  // namespace
