// The occupancy controller with its push-button panel in every workflow under every fault of
// its device.
#include <string>

#include "framework/window/frmMain.h"
#include "framework/window/testing/fault_matrix.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "plugins/occcontroller/occcontroller_program.h"

namespace {

constexpr int16_t kLampMode = 0;
constexpr int16_t kSwitchOnValueBox = 2;
constexpr int16_t kHeartbeatSwitch = 0;
constexpr int16_t kHeartbeatBox = 0;
constexpr int32_t kSwitchedOnAndOff = 0;

forms::TextBox& Box(frmMain& window, int16_t index) { return window.Item<forms::TextBox>("TextBox", index); }
forms::ComboBox& LampMode(frmMain& window) { return window.Item<forms::ComboBox>("ComboBox", kLampMode); }
forms::CheckBox& Switch(frmMain& window) { return window.Item<forms::CheckBox>("CheckBox", kHeartbeatSwitch); }

// The user has the lamp output switched on and off, at 75 % (the mode first, then the value it
// unlocks), and stops watching the receive heartbeat.
void Edit(frmMain& window) {
    auto& mode = LampMode(window);
    fault_matrix::ShowPageOf(window, mode);
    for (int32_t at = 0; at < mode.ListCount(); ++at) {
        if (mode.ItemData(at) == kSwitchedOnAndOff) forms::user::Select(mode, at);
    }
    fault_matrix::TypeInto(window, Box(window, kSwitchOnValueBox), "75");
    fault_matrix::ShowPageOf(window, Switch(window));
    if (Switch(window).Value() == 1) {
        ASSERT_TRUE(forms::user::Click(Switch(window)));
    }
}

std::string Shown(frmMain& window) {
    return "lamp " + LampMode(window).Text() + " at " + Box(window, kSwitchOnValueBox).Text() + " %, heartbeat " +
           std::to_string(Switch(window).Value()) + " after " + Box(window, kHeartbeatBox).Text() + " s";
}

fault_matrix::PlugIn OccController() {
    fault_matrix::PlugIn plugin;
    plugin.UnderTest = {"TorvaOccController.ini", occcontroller::Program, occcontroller::ResetMainWindow};
    plugin.ProgramFile = TORVA_OCCCONTROLLER_PROGRAM;
    plugin.Device = "OccController LCD 1";
    plugin.Object = "Occupancy Controller";
    plugin.CopyTarget = "OccController LCD 2";
    plugin.Property = "HoldTime";
    plugin.Edit = Edit;
    // Every write also sends the state of the switch-on value and the panel's push events the
    // controller expects (the demo device holds others).
    plugin.Edited = {"LampOnOffMode", "PrimeVal", "MaxReceiveTime", "PushEvent1", "PushEvent2"};
    plugin.Shown = Shown;
    return plugin;
}

class OccControllerFaults : public fault_matrix::Test {
  protected:
    OccControllerFaults() : Test(OccController()) {}
};

TEST_P(OccControllerFaults, KeepsItsPromises) { Run(); }

INSTANTIATE_TEST_SUITE_P(Matrix, OccControllerFaults, ::testing::ValuesIn(fault_matrix::CellsOf(OccController())),
                         fault_matrix::CellName);

}  // namespace
