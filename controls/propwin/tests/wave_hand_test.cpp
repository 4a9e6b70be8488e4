// The waving hand on the manual clock.
#include "controls/propwin/VqWaveHand.h"
#include "controls/propwin/hand_pictures.h"
#include "controls/propwin/tests/propwin_fixture.h"
#include "platform/testing/error_of.h"

namespace {

using propwin::VqWaveHand;

class WaveHandTest : public propwin_testing::PropWinTest {
protected:
    std::shared_ptr<VqWaveHand> Hand(const std::string& name, forms::PropertyBag* bag = nullptr) {
        auto hand = Place<VqWaveHand>(propwin::kWaveHand.ProgId, name);
        if (bag != nullptr)
            hand->Extender().ReadProperties(*bag);
        else
            hand->Extender().InitProperties();
        return hand;
    }
    // The frame the picture box shows: 0 for the still picture.
    int Shown(VqWaveHand& hand) {
        for (int16_t i = 1; i <= hand.Frames().ImageCount(); ++i)
            if (hand.PictureBox().Picture() == hand.Frames().ImageItem(i).Picture) return i;
        return 0;
    }
};

TEST_F(WaveHandTest, AFreshHandStandsStillUntilItsTimerIsEnabled) {
    auto hand = Hand("ctlHand");
    EXPECT_EQ(hand->Frames().ImageCount(), propwin::kHandFrames);
    EXPECT_EQ(hand->Extender().Width(), 480);
    EXPECT_EQ(hand->PictureBox().Width(), 480);
    EXPECT_FALSE(hand->TimerEnabled());
    EXPECT_EQ(hand->TimerIntervall(), 100);
    RunFor(1000);
    EXPECT_EQ(Shown(*hand), 0);
    EXPECT_EQ(hand->PictureBox().Picture()->PixelWidth(), 32);
}

TEST_F(WaveHandTest, TicksShowTheFramesInTurnAndAStopKeepsTheCount) {
    auto hand = Hand("ctlHand");
    hand->Let("TimerEnabled", runtime::Variant(true));
    const struct {
        int Ticks;
        int Frame;
    } steps[] = {{1, 1}, {4, 5}, {9, 14}, {1, 1}, {16, 3}};
    for (const auto& step : steps) {
        RunFor(step.Ticks * 100);
        EXPECT_EQ(Shown(*hand), step.Frame) << "after " << step.Ticks << " more ticks";
    }
    // Stop at frame 5; standing still keeps it; the next tick after the restart shows 6.
    RunFor(200);
    EXPECT_EQ(Shown(*hand), 5);
    hand->SetTimerEnabled(false);
    RunFor(1000);
    EXPECT_EQ(Shown(*hand), 5);
    hand->SetTimerEnabled(true);
    RunFor(100);
    EXPECT_EQ(Shown(*hand), 6);
}

TEST_F(WaveHandTest, TheStoredIntervalSetsTheSpeedAndAChangeTellsTheContainer) {
    forms::PropertyBag bag;
    bag.WriteProperty("TimerIntervall", int32_t{250});
    auto hand = Hand("ctlSlow", &bag);
    EXPECT_FALSE(hand->TimerEnabled());
    hand->SetTimerEnabled(true);
    RunFor(240);
    EXPECT_EQ(Shown(*hand), 0);
    RunFor(10);
    EXPECT_EQ(Shown(*hand), 1);
    RunFor(500);
    EXPECT_EQ(Shown(*hand), 3);

    forms::PropertyBag empty;
    EXPECT_EQ(Hand("ctlDefault", &empty)->TimerIntervall(), 100);

    std::vector<std::string> notices;
    hand->Extender().PropertyChangedNotice.Connect([&](const std::string& p) { notices.push_back(p); });
    hand->Let("TimerIntervall", runtime::Variant(int32_t{50}));
    EXPECT_EQ(notices, std::vector<std::string>{"TimerIntervall"});
    forms::PropertyBag saved;
    hand->Extender().WriteProperties(saved);
    EXPECT_EQ(saved.ReadProperty("TimerIntervall").ToInt32(), 50);
    EXPECT_EQ(testing_support::ErrorOf([&] { hand->SetTimerIntervall(70000); }), 380);
    EXPECT_EQ(hand->TimerIntervall(), 50);
}

}  // namespace
