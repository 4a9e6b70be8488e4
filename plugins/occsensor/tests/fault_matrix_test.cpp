// The occupancy sensor in every workflow under every fault of its device.
#include <string>

#include "framework/window/frmMain.h"
#include "framework/window/testing/fault_matrix.h"
#include "platform/forms/text_box.h"
#include "plugins/occsensor/occsensor_program.h"

namespace {

using fault_matrix::Fault;
using fault_matrix::Workflow;

constexpr int16_t kDebounceBox = 2;
constexpr int16_t kOccupancyBox = 1;

forms::TextBox& Box(frmMain& window, int16_t index) { return window.Item<forms::TextBox>("TextBox", index); }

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
    // The Monitoring page shows the occupancy.
    plugin.Own = {{Workflow::MonitorStart,
                   [](fault_matrix::OwnRun& run) { fault_matrix::WatchOutput(run, Box(run.Window, kOccupancyBox)); }}};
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
