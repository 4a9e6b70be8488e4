#include <array>
#include <cstdint>
#include <limits>

#include "libs/splash/VQ_SplScr.h"
#include "libs/splash/frmSplash.h"
#include "libs/splash/tests/splash_fixture.h"
#include "platform/runtime/errors.h"

namespace {

constexpr int32_t kScreenWidth = 15360;
constexpr int32_t kScreenHeight = 11520;

class SplashLayout : public SplashTest {
  protected:
    // A splash with the 6000 x 4500 picture and the given item widths (items 0 to 4).
    void SetUpItems(VQ_SplScr& splash, const std::array<int32_t, 5>& widths) {
        splash.VqSplashPicture(Picture6000x4500());
        for (int16_t i = 0; i < 5; ++i) SplashWindow().lbl(i).SetWidth(widths[i]);
    }

    static std::array<int32_t, 5> Tops() {
        std::array<int32_t, 5> tops{};
        for (int16_t i = 0; i < 5; ++i) tops[i] = SplashWindow().lbl(i).Top();
        return tops;
    }
    static std::array<int32_t, 5> Lefts() {
        std::array<int32_t, 5> lefts{};
        for (int16_t i = 0; i < 5; ++i) lefts[i] = SplashWindow().lbl(i).Left();
        return lefts;
    }
};

TEST_F(SplashLayout, WindowTakesThePictureSizeWithItsFrameAndIsCentred) {
    VQ_SplScr splash;
    splash.VqSplashPicture(Picture6000x4500());
    splash.VqSplashBorderWidth(15);
    frmSplash& window = SplashWindow();
    EXPECT_EQ(window.Width(), 6030);
    EXPECT_EQ(window.Height(), 4530);
    EXPECT_EQ(window.pic().Left(), 15);
    EXPECT_EQ(window.pic().Top(), 15);
    EXPECT_EQ(window.Left(), (kScreenWidth - 6030) / 2);
    EXPECT_EQ(window.Top(), (kScreenHeight - 4530) / 2);
}

TEST_F(SplashLayout, TextLinesFormABlockAtTheLowerRight) {
    VQ_SplScr splash;
    SetUpItems(splash, {1200, 2400, 900, 1500, 1800});
    splash.VqSplashShow();
    const int32_t left = 6000 - 2400 - 135;
    EXPECT_EQ(Lefts(), (std::array<int32_t, 5>{left, left, left, left, left}));
    // One line of their font apart (16 pixels here), the company line an empty line above the
    // first free line: no line reaches into the next.
    EXPECT_EQ(Tops(), (std::array<int32_t, 5>{2925, 3165, 3645, 3885, 4125}));
    for (int16_t i = 0; i < 5; ++i) EXPECT_EQ(SplashWindow().lbl(i).Height(), 240) << i;
    for (int16_t i = 0; i < 4; ++i) {
        EXPECT_LE(SplashWindow().lbl(i).Top() + SplashWindow().lbl(i).Height(), SplashWindow().lbl(i + 1).Top()) << i;
    }
}

TEST_F(SplashLayout, PlacedLineStaysAndTheOthersStackOnIt) {
    VQ_SplScr splash;
    SetUpItems(splash, {1200, 1000, 900, 1500, 3000});
    const int32_t left_before = SplashWindow().lbl(4).Left();
    splash.VqSplashLicense3Top(4200);
    splash.VqSplashShow();
    const int32_t left = 6000 - 1500 - 135;  // the placed line's 3000 does not count
    EXPECT_EQ(Tops(), (std::array<int32_t, 5>{3000, 3240, 3720, 3960, 4200}));
    EXPECT_EQ(Lefts(), (std::array<int32_t, 5>{left, left, left, left, left_before}));
    // Later passes keep it where it was put.
    splash.VqSplashBorderWidth(30);
    EXPECT_EQ(SplashWindow().lbl(4).Top(), 4200);
    EXPECT_EQ(SplashWindow().lbl(3).Top(), 3960);
}

TEST_F(SplashLayout, AllLinesPlacedStillSizesAndCentresTheWindow) {
    VQ_SplScr splash;
    splash.VqSplashPicture(Picture6000x4500());
    splash.VqSplashCopyrightLeft(10);
    splash.VqSplashCompanyTop(20);
    splash.VqSplashLicense1Left(30);
    splash.VqSplashLicense2Top(40);
    splash.VqSplashLicense3Left(50);
    const auto tops = Tops();
    const auto lefts = Lefts();
    splash.VqSplashShow();
    EXPECT_EQ(Tops(), tops);
    EXPECT_EQ(Lefts(), lefts);
    EXPECT_EQ(SplashWindow().Width(), 6090);
    EXPECT_EQ(SplashWindow().Left(), (kScreenWidth - 6090) / 2);
}

TEST_F(SplashLayout, ProgressBarSitsAboveTheBottomUntilPlaced) {
    VQ_SplScr splash;
    splash.VqSplashPicture(Picture6000x4500());
    splash.VqSplashShow();
    EXPECT_EQ(splash.VqSplashProgressBarTopPos(), 4500 - 225 - 135);
    splash.VqSplashProgressBarTopPos(600);
    splash.VqSplashShow();
    splash.VqSplashProgressBarVisible(true);
    EXPECT_EQ(splash.VqSplashProgressBarTopPos(), 600);
    EXPECT_EQ(splash.VqSplashProgressBarLeftPos(), 135);
}

TEST_F(SplashLayout, CentringFlagAndPosition) {
    VQ_SplScr splash;
    frmSplash& window = SplashWindow();
    EXPECT_FALSE(splash.VqSplashCenter());
    splash.VqSplashShow();
    const int32_t centred_left = window.Left();
    EXPECT_GT(centred_left, 0);

    splash.VqSplashCenter(false);  // to LeftPos/TopPos at once: the screen's corner
    EXPECT_EQ(window.Left(), 0);
    EXPECT_EQ(window.Top(), 0);
    splash.VqSplashLeftPos(600);
    EXPECT_EQ(window.Left(), 600);
    splash.VqSplashShow();  // every pass centres again
    EXPECT_EQ(window.Left(), centred_left);

    splash.VqSplashCenter(true);
    splash.VqSplashTopPos(900);
    EXPECT_EQ(splash.VqSplashTopPos(), 900.0f);
    EXPECT_NE(window.Top(), 900);
}

// A status text far wider than the picture is shown as it is: the block simply starts left of
// the picture.
TEST_F(SplashLayout, VeryLongTextIsLaidOutAsItIs) {
    VQ_SplScr splash;
    splash.VqSplashPicture(Picture6000x4500());
    splash.VqSplashLicense3Text(std::string(5000, 'x'));
    splash.VqSplashShow();
    const auto& line = SplashWindow().lbl(4);
    EXPECT_EQ(line.Left(), 6000 - line.Width() - 135);
    EXPECT_LT(line.Left(), 0);
}

// Positions are the caller's to choose; a pass whose arithmetic leaves the range of a position
// ends with an overflow, and a sound layout works again once the position is set back.
TEST_F(SplashLayout, PositionsFarOutsideEndThePassWithAnOverflow) {
    VQ_SplScr splash;
    splash.VqSplashLicense2Top(std::numeric_limits<int32_t>::min());
    try {
        splash.VqSplashShow();
        ADD_FAILURE() << "no error";
    } catch (const runtime::AutomationError& error) {
        EXPECT_EQ(error.Number, runtime::err::Overflow);
    }
    splash.VqSplashLicense2Top(3000);
    splash.VqSplashShow();
    EXPECT_EQ(SplashWindow().lbl(1).Top(), 3000 - 240 - 480);
}

}  // namespace
