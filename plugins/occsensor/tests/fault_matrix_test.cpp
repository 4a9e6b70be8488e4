// The occupancy sensor in every workflow under every fault of its device.
#include <chrono>
#include <string>

#include "framework/window/frmMain.h"
#include "framework/window/testing/fault_matrix.h"
#include "platform/forms/text_box.h"
#include "plugins/occsensor/occsensor_program.h"

namespace {

using namespace std::chrono_literals;
using fault_matrix::Fault;
using fault_matrix::Workflow;

constexpr int16_t kDebounceBox = 2;
constexpr int16_t kOccupancyBox = 1;

forms::TextBox& Box(frmMain& window, int16_t index) { return window.Item<forms::TextBox>("TextBox", index); }

// The Monitoring page shows the occupancy; a device that falls silent, or refuses the read of
// the output, is told once and its boxes empty; its answer brings the value back.
void Watch(fault_matrix::OwnRun& run) {
    auto& occupancy = Box(run.Window, kOccupancyBox);
    const std::string shown = occupancy.Text();
    ASSERT_FALSE(shown.empty());
    run.RunUntil([] { return false; }, 300ms);
    const size_t told_before = run.Ui.MessageBoxes.size();
    run.StrikeNow();
    if (run.Strike == Fault::WriteRefused) {
        // Watching writes nothing: a refused write changes nothing.
        run.RunUntil([] { return false; }, 2s);
        EXPECT_EQ(occupancy.Text(), shown);
        EXPECT_EQ(run.Ui.MessageBoxes.size(), told_before);
    } else {
        EXPECT_TRUE(run.RunUntil([&] { return run.Ui.MessageBoxes.size() > told_before; }, 2s));
        run.RunUntil([] { return false; }, 2s);
        EXPECT_EQ(run.Ui.MessageBoxes.size(), told_before + 1) << "told more than once";
        EXPECT_EQ(occupancy.Text(), "");
    }
    run.Recover();
    EXPECT_TRUE(run.RunUntil([&] { return occupancy.Text() == shown; }, 2s));
}

fault_matrix::PlugIn OccSensor() {
    fault_matrix::PlugIn plugin;
    plugin.UnderTest = {"TorvaOccSensor.ini", occsensor::Program, occsensor::ResetMainWindow};
    plugin.ProgramFile = TORVA_OCCSENSOR_PROGRAM;
    plugin.Device = "OccSensor 1";
    plugin.Object = "Occupancy Sensor";
    plugin.CopyTarget = "OccSensor 2";
    plugin.Commands = {{Workflow::MonitorStart, 21}};
    plugin.Property = "Debounce";
    plugin.Edit = [](frmMain& window) { fault_matrix::TypeInto(window, Box(window, kDebounceBox), "9"); };
    plugin.Edited = {"Debounce"};
    plugin.Shown = [](frmMain& window) { return Box(window, kDebounceBox).Text(); };
    plugin.Own = {{Workflow::MonitorStart, Watch}};
    plugin.Faults = [](Workflow, Fault fault) {
        return fault_matrix::DeviceFault{fault == Fault::WriteRefused ? lns::FaultKind::NvWrite : lns::FaultKind::NvRead,
                                         "nvoOccupancy"};
    };
    return plugin;
}

class OccSensorFaults : public fault_matrix::Test {
  protected:
    OccSensorFaults() : Test(OccSensor()) {}
};

TEST_P(OccSensorFaults, KeepsItsPromises) { Run(); }

INSTANTIATE_TEST_SUITE_P(Matrix, OccSensorFaults, ::testing::ValuesIn(fault_matrix::CellsOf(OccSensor())),
                         fault_matrix::CellName);

}  // namespace
