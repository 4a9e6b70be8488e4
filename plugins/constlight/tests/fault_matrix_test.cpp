// The constant light controller in every workflow under every fault of its device.
#include <string>

#include "framework/window/frmMain.h"
#include "framework/window/testing/fault_matrix.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/user_input.h"
#include "plugins/constlight/constlight_program.h"

namespace {

constexpr int16_t kGroupsList = 2;
constexpr int16_t kInnerResetAutomatic = 3;
constexpr int16_t kInnerDefaultValue = 2;
constexpr int32_t kTwoGroups = 2;

// The user opens a page by its tab.
void ShowPage(frmMain& window, const std::string& key) {
    auto& strip = window.Item<forms::TabStrip>("TabStrip", 0);
    auto& tab = strip.TabItem(key);
    if (!tab.Selected()) strip.UserSelect(tab);
}

// On the inner lamp group's page "reset automatic", which chooses "set default value": a choice
// of the window alone that puts the threshold just above its setpoint when the set is written.
void ResetAutomatic(frmMain& window) {
    ShowPage(window, "KEY:2");
    auto& reset = window.Item<forms::CheckBox>("CheckBox", kInnerResetAutomatic);
    ASSERT_EQ(reset.Value(), 0);
    ASSERT_TRUE(forms::user::Click(reset)) << "\"reset automatic\" takes no click";
}

// Two lighting groups in switching mode (the application-dependent controller has no mode record
// yet), and the inner group's automatic reset.
void Edit(frmMain& window) {
    ShowPage(window, "KEY:0");
    auto& groups = window.Item<forms::ComboBox>("ComboBox", kGroupsList);
    for (int32_t at = 0; at < groups.ListCount(); ++at) {
        if (groups.ItemData(at) == kTwoGroups) forms::user::Select(groups, at);
    }
    ResetAutomatic(window);
}

std::string Shown(frmMain& window) {
    const auto& reset = window.Item<forms::CheckBox>("CheckBox", kInnerResetAutomatic);
    const auto& default_value = window.Item<forms::OptionButton>("OptionButton", kInnerDefaultValue);
    return window.Item<forms::ComboBox>("ComboBox", kGroupsList).Text() +
           ", reset automatic: " + std::to_string(reset.Value()) +
           ", set default value: " + (default_value.Value() ? "chosen" : "not chosen") +
           (default_value.Enabled() ? "" : " (disabled)");
}

fault_matrix::PlugIn ConstLight() {
    fault_matrix::PlugIn plugin;
    plugin.UnderTest = {"TorvaConstLightCtrl.ini", constlight::Program, constlight::ResetMainWindow};
    plugin.ProgramFile = TORVA_CONSTLIGHT_PROGRAM;
    plugin.Device = "ConstLight 1";
    plugin.Object = "Constant Light Controller";
    plugin.CopyTarget = "ConstLight 3";
    plugin.Property = "LuxHystHigh";
    plugin.Edit = Edit;
    // The groups and the inner threshold (650 on the device, setpoint + 1 = 501 written) are the
    // user's; every write also sends the mode the window shows (switching: the record is
    // missing, the property says constant light) and the fixed setting, rotation and state bytes,
    // and keeps the mode in the object's extension record, which the first write makes.
    plugin.Edited = {"DiscLevels", "LuxHystHigh", "CtrlMode", "PowerUpState", "PrimeVal",
                     "extension 5183C07-61539_CtrlMode"};
    plugin.Shown = Shown;
    plugin.WindowOnlyEdit = ResetAutomatic;
    return plugin;
}

class ConstLightFaults : public fault_matrix::Test {
  protected:
    ConstLightFaults() : Test(ConstLight()) {}
};

TEST_P(ConstLightFaults, KeepsItsPromises) { Run(); }

INSTANTIATE_TEST_SUITE_P(Matrix, ConstLightFaults, ::testing::ValuesIn(fault_matrix::CellsOf(ConstLight())),
                         fault_matrix::CellName);

}  // namespace
