// The light sensor in every workflow under every fault of its device: configuring, watching the
// lux level and calibrating.
#include <chrono>
#include <string>

#include "framework/window/frmMain.h"
#include "framework/window/testing/fault_matrix.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/user_input.h"
#include "platform/forms/progress_bar.h"
#include "lightsensor_fixture.h"

namespace {

using namespace std::chrono_literals;
using fault_matrix::Fault;
using fault_matrix::Workflow;
using M_Resources::gLoadResString;

constexpr int16_t kMinSendTimeBox = 1;
constexpr int16_t kLuxBox = 5;
constexpr int16_t kResults = 1064;
constexpr int16_t kSucceeded = 1;
constexpr int16_t kFailed = 2;
constexpr int16_t kCommunicationFailed = 1528;
constexpr const char* kGainOneToOne = "0\t1\t0\t1";
constexpr const char* kDeltaForCalibration = "1";  // 0.5 %

forms::TextBox& Box(frmMain& window, int16_t index) { return window.Item<forms::TextBox>("TextBox", index); }

// What the sensor holds, as raw bytes: the values a calibration writes and those it must leave.
struct Held {
    std::string Gain, MinDeltaLevel, MaxSendTime, MinSendTime;
};
Held HeldNow() {
    return {LightSensorTest::RawCp("Gain"), LightSensorTest::RawCp("MinDeltaLevel"),
            LightSensorTest::RawCp("MaxSendTime"), LightSensorTest::RawCp("MinSendTime")};
}

// The user at the calibration page: types the illumination measured at the sensor, presses
// Calibrate and watches the run to its end.
class Calibration {
  public:
    explicit Calibration(fault_matrix::OwnRun& run)
        : run_(run), window_(dynamic_cast<LightSensorWindow&>(run.Window)) {}

    // Starts a run; `under_way` is called once the run has set the sensor up for measuring.
    void Run(const std::string& lux, const std::function<void()>& under_way = {}) {
        red_ = M_Controls::RedLinesWritten();
        boxes_ = run_.Ui.MessageBoxes.size();
        told_success_ = false;
        fault_matrix::TypeInto(window_, window_.ReferenceBox(), lux);
        ASSERT_TRUE(forms::user::Click(window_.CalibrateButton()));
        ASSERT_TRUE(window_.tmrLuxCal().Enabled()) << "the run did not start";
        auto watch = [&](const std::function<bool()>& until) {
            return run_.RunUntil(
                [&] {
                    if (window_.lblCalibLux().Visible() && window_.lblCalibLux().Caption() == Result(kSucceeded)) {
                        told_success_ = true;
                    }
                    return until();
                },
                5s);
        };
        if (under_way) {
            ASSERT_TRUE(watch([&] { return window_.CalibrationStep() >= 1 || Ended(); }));
            ASSERT_FALSE(Ended()) << "the run ended before it was under way";
            under_way();
        }
        EXPECT_TRUE(watch([&] { return Ended(); })) << "the run did not end";
    }

    // The run ended with success, and said nothing else.
    void ExpectSucceeded() const {
        ExpectIdle(kSucceeded);
        EXPECT_EQ(M_Controls::RedLinesWritten(), red_) << "a failure told after a success";
        for (size_t at = boxes_; at < run_.Ui.MessageBoxes.size(); ++at) {
            ADD_FAILURE() << "a message after a success: " << run_.Ui.MessageBoxes[at].Prompt;
        }
    }

    // The run ended as failed, said so and said nothing of success; the sensor was told once at
    // most that it does not answer.
    void ExpectFailed() const {
        ExpectIdle(kFailed);
        EXPECT_FALSE(told_success_) << "success told in a run that failed";
        EXPECT_TRUE(M_Controls::RedLinesWritten() > red_ || run_.Ui.MessageBoxes.size() > boxes_)
            << "a failure nobody was told of";
        size_t silent = 0;
        for (size_t at = boxes_; at < run_.Ui.MessageBoxes.size(); ++at) {
            if (run_.Ui.MessageBoxes[at].Prompt == gLoadResString(kCommunicationFailed)) ++silent;
        }
        EXPECT_LE(silent, 1u) << "the silence told more than once";
    }

    // The last message of the run (its report), or nothing.
    std::string Report() const {
        return run_.Ui.MessageBoxes.size() > boxes_ ? run_.Ui.MessageBoxes.back().Prompt : "";
    }

  private:
    bool Ended() const { return !window_.tmrLuxCal().Enabled(); }
    static std::string Result(int16_t piece) { return gLoadResString(kResults, piece); }

    void ExpectIdle(int16_t result) const {
        EXPECT_TRUE(window_.Enabled());
        EXPECT_FALSE(window_.tmrLuxCal().Enabled());
        EXPECT_FALSE(window_.PrgCalibLux().Visible());
        EXPECT_EQ(window_.CalibrationStep(), 0);
        EXPECT_TRUE(window_.lblCalibLux().Visible());
        EXPECT_EQ(window_.lblCalibLux().Caption(), Result(result));
    }

    fault_matrix::OwnRun& run_;
    LightSensorWindow& window_;
    int64_t red_ = 0;
    size_t boxes_ = 0;
    bool told_success_ = false;
};

// A calibration, then one the fault strikes once it is under way, then one after the device
// answers again. The struck run fails and says so; each value it set the sensor up with is given
// back or named as not given back; nothing else reaches the sensor; the next run succeeds.
void Calibrate(fault_matrix::OwnRun& run) {
    Calibration calibration(run);
    const Held at_first = HeldNow();
    calibration.Run("750");
    calibration.ExpectSucceeded();
    const Held calibrated = HeldNow();
    ASSERT_EQ(calibrated.Gain, "2\t238\t0\t250");  // 750 / 250
    EXPECT_EQ(calibrated.MinDeltaLevel, at_first.MinDeltaLevel);

    calibration.Run("600", run.StrikeNow);
    run.Recover();
    calibration.ExpectFailed();
    const Held after = HeldNow();
    const std::string report = calibration.Report();
    struct Value {
        const char* Name;
        std::string Now, Before, ForTheRun, Saved;
    } values[] = {{"Gain", after.Gain, calibrated.Gain, kGainOneToOne, "Gain = 750/250"},
                  {"MinDeltaLevel", after.MinDeltaLevel, calibrated.MinDeltaLevel, kDeltaForCalibration,
                   "MinDeltaLevel = 5"}};
    for (const auto& value : values) {
        SCOPED_TRACE(value.Name);
        if (value.Now == value.Before) continue;
        // Only what the run set the sensor up with, and the user is told what did not go back.
        EXPECT_EQ(value.Now, value.ForTheRun);
        EXPECT_NE(report.find(value.Saved), std::string::npos) << report;
    }
    EXPECT_EQ(after.MaxSendTime, at_first.MaxSendTime);
    EXPECT_EQ(after.MinSendTime, at_first.MinSendTime);
    if (run.Strike == Fault::ReadRefused) {
        // A sensor that answers takes its values back.
        EXPECT_EQ(after.Gain, calibrated.Gain);
        EXPECT_EQ(after.MinDeltaLevel, calibrated.MinDeltaLevel);
    }

    calibration.Run("500");
    calibration.ExpectSucceeded();
    EXPECT_EQ(HeldNow().Gain, "1\t244\t0\t250");  // 500 / 250
    EXPECT_EQ(HeldNow().MinDeltaLevel, at_first.MinDeltaLevel);
}

fault_matrix::PlugIn LightSensor() {
    fault_matrix::PlugIn plugin;
    plugin.UnderTest = {"TorvaLightSensor.ini", lightsensor::Program, lightsensor::ResetMainWindow};
    plugin.ProgramFile = TORVA_LIGHTSENSOR_PROGRAM;
    plugin.Device = "LightSensor 1";
    plugin.Object = "Light Sensor";
    plugin.CopyTarget = "LightSensor 2";
    plugin.Commands = {{Workflow::Calibrate, 14}, {Workflow::MonitorStart, 21}};
    // The edit is written before the property a fault strikes: no write may stop half way.
    plugin.Property = "MinDeltaLevel";
    plugin.Edit = [](frmMain& window) { fault_matrix::TypeInto(window, Box(window, kMinSendTimeBox), "5"); };
    plugin.Edited = {"MinSendTime"};
    plugin.Shown = [](frmMain& window) { return Box(window, kMinSendTimeBox).Text(); };
    plugin.Own = {{Workflow::MonitorStart,
                   [](fault_matrix::OwnRun& run) { fault_matrix::WatchOutput(run, Box(run.Window, kLuxBox)); }},
                  {Workflow::Calibrate, Calibrate}};
    plugin.Faults = [](Workflow flow, Fault fault) {
        // The calibration writes the gain and reads the lux level; watching only reads it.
        if (fault == Fault::WriteRefused) {
            return flow == Workflow::Calibrate ? fault_matrix::DeviceFault{lns::FaultKind::CpWrite, "Gain"}
                                               : fault_matrix::DeviceFault{lns::FaultKind::NvWrite, "nvoLuxLevel"};
        }
        return fault_matrix::DeviceFault{lns::FaultKind::NvRead, "nvoLuxLevel"};
    };
    return plugin;
}

class LightSensorFaults : public fault_matrix::Test {
  protected:
    LightSensorFaults() : Test(LightSensor()) {}
};

TEST_P(LightSensorFaults, KeepsItsPromises) { Run(); }

INSTANTIATE_TEST_SUITE_P(Matrix, LightSensorFaults, ::testing::ValuesIn(fault_matrix::CellsOf(LightSensor())),
                         fault_matrix::CellName);

}  // namespace
