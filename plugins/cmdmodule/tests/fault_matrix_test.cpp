// The command module in every workflow under every fault of its device.
#include <chrono>
#include <string>

#include "framework/window/frmMain.h"
#include "framework/window/testing/fault_matrix.h"
#include "platform/forms/check_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "plugins/cmdmodule/cmdmodule_program.h"

namespace {

using namespace std::chrono_literals;
using fault_matrix::Fault;
using fault_matrix::Workflow;

constexpr int16_t kHeartbeatBox = 0;
constexpr int16_t kHeartbeatSwitch = 0;
constexpr int16_t kHoldTimeBox = 1;
constexpr int16_t kFallBackAfter = 1;
// The monitoring page: the room operating mode, the occupancy and the fan output, the fan level.
constexpr int16_t kOutputBoxes[] = {2, 3, 4, 5};
constexpr const char* kFanOutput = "nvoCmFanSpeed";

forms::TextBox& Box(frmMain& window, int16_t index) { return window.Item<forms::TextBox>("TextBox", index); }
forms::CheckBox& Switch(frmMain& window) { return window.Item<forms::CheckBox>("CheckBox", kHeartbeatSwitch); }
forms::OptionButton& FallBack(frmMain& window) { return window.Item<forms::OptionButton>("OptionButton", kFallBackAfter); }

// The user sends a heartbeat every 30 s (the switch first, then the seconds) and lets the
// "occupied" state fall back after 45 minutes (the option first, then the minutes).
void Edit(frmMain& window) {
    fault_matrix::ShowPageOf(window, Switch(window));
    if (Switch(window).Value() == 0) {
        ASSERT_TRUE(forms::user::Click(Switch(window)));
    }
    fault_matrix::TypeInto(window, Box(window, kHeartbeatBox), "30");
    fault_matrix::ShowPageOf(window, FallBack(window));
    if (!FallBack(window).Value()) {
        ASSERT_TRUE(forms::user::Click(FallBack(window)));
    }
    fault_matrix::TypeInto(window, Box(window, kHoldTimeBox), "45");
}

std::string Shown(frmMain& window) {
    return "resend " + std::to_string(Switch(window).Value()) + " every " + Box(window, kHeartbeatBox).Text() +
           " s, fall back " + (FallBack(window).Value() ? "after " : "never ") + Box(window, kHoldTimeBox).Text() +
           " min";
}

std::string Outputs(frmMain& window) {
    std::string shown;
    for (int16_t index : kOutputBoxes) shown += "[" + Box(window, index).Text() + "]";
    return shown;
}

// The monitoring page shows the three outputs and the fan level; a device that falls silent,
// or refuses the read of a watched output, is told once and every box empties; its answer
// brings the values back.
void Watch(fault_matrix::OwnRun& run) {
    const std::string shown = Outputs(run.Window);
    for (int16_t index : kOutputBoxes) ASSERT_FALSE(Box(run.Window, index).Text().empty()) << index;
    run.RunUntil([] { return false; }, 300ms);
    const size_t told_before = run.Ui.MessageBoxes.size();
    run.StrikeNow();
    if (run.Strike == Fault::WriteRefused) {
        // Watching writes nothing: a refused write changes nothing.
        run.RunUntil([] { return false; }, 2s);
        EXPECT_EQ(Outputs(run.Window), shown);
        EXPECT_EQ(run.Ui.MessageBoxes.size(), told_before);
    } else {
        EXPECT_TRUE(run.RunUntil([&] { return run.Ui.MessageBoxes.size() > told_before; }, 2s));
        run.RunUntil([] { return false; }, 2s);
        EXPECT_EQ(run.Ui.MessageBoxes.size(), told_before + 1) << "told more than once";
        EXPECT_EQ(Outputs(run.Window), "[][][][]");
    }
    run.Recover();
    EXPECT_TRUE(run.RunUntil([&] { return Outputs(run.Window) == shown; }, 2s)) << Outputs(run.Window);
}

fault_matrix::PlugIn CmdModule() {
    fault_matrix::PlugIn plugin;
    plugin.UnderTest = {"TorvaQmxCmdModuleIR.ini", cmdmodule::Program, cmdmodule::ResetMainWindow};
    plugin.ProgramFile = TORVA_CMDMODULE_PROGRAM;
    plugin.Device = "CmdModule 1";
    plugin.Object = "Command Module";
    plugin.CopyTarget = "CmdModule 3";
    plugin.Commands = {{Workflow::MonitorStart, 21}};
    plugin.Property = "OccCmdOff";
    plugin.Edit = Edit;
    plugin.Edited = {"MaxSendTime", "HoldTimeMin"};
    plugin.Shown = Shown;
    plugin.Own = {{Workflow::MonitorStart, Watch}};
    plugin.Faults = [](Workflow, Fault fault) {
        return fault_matrix::DeviceFault{fault == Fault::WriteRefused ? lns::FaultKind::NvWrite : lns::FaultKind::NvRead,
                                         kFanOutput};
    };
    return plugin;
}

class CmdModuleFaults : public fault_matrix::Test {
  protected:
    CmdModuleFaults() : Test(CmdModule()) {}
};

TEST_P(CmdModuleFaults, KeepsItsPromises) { Run(); }

INSTANTIATE_TEST_SUITE_P(Matrix, CmdModuleFaults, ::testing::ValuesIn(fault_matrix::CellsOf(CmdModule())),
                         fault_matrix::CellName);

}  // namespace
