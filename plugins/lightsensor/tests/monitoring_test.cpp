// The lux monitoring on the real host and frame, on the demo network: a value another process
// writes reaches the box, a silent device empties it.
#include <string>
#include <vector>

#include "platform/forms/text_box.h"
#include "platform/lns/simulation.h"
#include "platform/process/process.h"
#include "lightsensor_fixture.h"

namespace {

using namespace std::chrono_literals;

class LuxMonitoringTest : public LightSensorTest {
protected:
    forms::TextBox& LuxBox() const { return window->Item<forms::TextBox>("TextBox", 5); }
    static int Lnsnet(const std::vector<std::string>& args) { return process::Wait(process::Start(LNSNET_PROGRAM, args)); }
};

TEST_F(LuxMonitoringTest, ALevelSetByAnotherProcessReachesTheBox) {
    Open(21);
    EXPECT_EQ(LuxBox().Text(), "250");
    EXPECT_TRUE(LuxBox().Enabled());
    // The first looks of the server take what the output holds as their starting point.
    RunLoopUntil([] { return false; }, 300ms);
    ASSERT_EQ(Lnsnet({"set", "Demo", "LightSensor 1", "Light Sensor", "nvoLuxLevel", "1234"}), 0);
    EXPECT_TRUE(RunLoopUntil([&] { return LuxBox().Text() == "1234"; }));
    EXPECT_TRUE(ui->MessageBoxes.empty());
}

TEST_F(LuxMonitoringTest, ASilentDeviceEmptiesTheBoxAndSaysSo) {
    Open(21);
    ASSERT_EQ(LuxBox().Text(), "250");
    lns::InjectFault(*Device(), {lns::FaultKind::NvRead, "nvoLuxLevel", 0});
    window->ButtonBar->UserClickButton(window->ButtonBar->Group(1).Button("1"));
    EXPECT_EQ(LuxBox().Text(), "");
    ASSERT_FALSE(ui->MessageBoxes.empty());
    EXPECT_EQ(ui->MessageBoxes.back().Prompt, "Communication with device failed.");
    EXPECT_EQ(ui->MessageBoxes.back().Icon(), forms::msgbox::Exclamation);
}

}  // namespace
