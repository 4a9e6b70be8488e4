/*
 * Applies the rule of a standard switch function to the parameters and the window.
 * StdFunctionChosen writes the chosen preset into the eight event combos, locks them, sets the
 * button-2 box and runs ButtonTwoRule. ApplyFunctionSettings then looks up the function's kind in
 * kKindOf, and Column gives that kind's act for each entry of kSettings and the tabs to show,
 * which ShowFunctionTabs filters by parameter availability. mblnNoEvents separates a function
 * matched to values read, which only locks, from one the user chose, which also sets values.
 * ButtonTwoRule also runs by itself when the user changes the button-2 box.
 */
#include <array>
#include <string>
#include <vector>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/params/device_enums.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/cTabStrip.h"
#include "framework/window/cTabStrips.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/runtime/convert.h"
#include "plugins/switch/SwitchConfiguration.h"
#include "plugins/switch/SwitchWindow.h"
#include "plugins/switch/switch_controls.h"

namespace decl = M_PlugIn_Declarations;
using namespace switch_controls;
using std_functions::kEventParameters;

namespace {

// The glngCommandMode value for configuring; every method here does nothing in any other mode.
constexpr int32_t kConfigure = 1;
constexpr int16_t kChecked = 1;
// Event columns 4 up to kEventCount belong to button 2; columns 0 to 3 belong to button 1.
constexpr int kFirstButtonTwoColumn = 4;
// The tab strip always receives this many slots; slots past the list, or for unneeded tabs, hold
// 0.
constexpr size_t kTabSlots = 10;
// Tab key of the NV settings page, added after a function's own tabs for QD16 and radio receivers.
constexpr int16_t kNvSettingsTab = 4;

// What a standard function does to one setting.
enum class Act : uint8_t {
    Keep,       // left as it is
    Unlock,     // LM_UNLOCKED
    Grey,       // LM_DISABLED_GREY_NO_VALUE
    GreyZero,   // greyed, and the value 0
    HalfSecond, // unlocked, 0.5 s when the value lies outside the box's range
    ByMemory,   // open only when the device switches on with the defined value
    // Unlocked only when the text parameter is available; a missing one is left untouched.
    UnlockIfAvailable,
    ClearHeartbeat,   // the heartbeat box cleared and disabled
    EnableHeartbeat,  // the heartbeat box enabled
};

// Selects the parameter accessor used for a setting; HeartbeatBox is a window check box, not a
// parameter, so its entry has an empty name.
enum class Kind : uint8_t { Text, Combo, Option, Check, HeartbeatBox };

struct Setting {
    const char* Parameter;
    Kind Type;
};

// The settings in the order the rule sets them.
constexpr std::array<Setting, 14> kSettings = {{
    {"ShortHoldTime", Kind::Text},
    {"SceneNumber", Kind::Text},
    {"MaxSendTime", Kind::Text},
    {"SlatAngleStep", Kind::Text},
    {"MinSendTime", Kind::Text},
    {"SwitchOnValue", Kind::Text},
    {"StepValue", Kind::Text},
    {"MinOut", Kind::Text},
    {"MaxOut", Kind::Text},
    {"OccCmdOn", Kind::Combo},
    {"OccCmdOff", Kind::Combo},
    {"Memory", Kind::Option},
    {"RepeatedSetting", Kind::Check},
    {"", Kind::HeartbeatBox},
}};

// Acts lines up index by index with kSettings; Tabs holds tab keys in display order for
// ShowFunctionTabs.
struct FunctionSettings {
    std::array<Act, kSettings.size()> Acts;
    std::vector<int16_t> Tabs;
};

// The kinds of standard function that use the same settings and pages.
FunctionSettings Column(char kind) {
    using A = Act;
    // Each row below lists 14 acts in kSettings order. For example, in dimming ('f') ShortHoldTime
    // gets H, SwitchOnValue gets M, MinSendTime through RepeatedSetting are opened, and the
    // heartbeat box is cleared.
    constexpr A K = A::Keep, U = A::Unlock, G = A::Grey, Z = A::GreyZero, H = A::HalfSecond, M = A::ByMemory,
                C = A::ClearHeartbeat, E = A::EnableHeartbeat;
    switch (kind) {
        case 'a':  // toggle, switch on, dual push-button switching, ...
            return {{Z, G, G, G, G, K, G, G, G, U, U, U, G, C}, {0, 1, 3, 7, 8}};
        case 'b':
            return {{Z, G, G, G, G, K, G, G, G, U, G, U, G, C}, {0, 1, 3, 7, 8}};
        case 'c':
            return {{Z, G, G, G, G, G, G, G, G, G, U, G, G, C}, {0, 3, 7, 8}};
        case 'd':
            return {{Z, G, K, G, G, K, G, G, G, U, U, U, G, E}, {0, 1, 3, 4, 7, 8}};
        case 'e':
            return {{Z, G, K, G, G, G, G, G, G, U, U, U, G, E}, {0, 1, 3, 4, 7, 8}};
        case 'f':  // dimming
            return {{H, G, G, G, U, M, U, U, U, U, U, U, U, C}, {0, 1, 3, 7, 8}};
        case 'g':
            return {{H, G, G, G, G, G, G, G, G, G, G, G, G, C}, {0, 7, 8}};
        case 'h':  // sunblind
            return {{H, G, G, U, G, G, G, G, G, G, G, G, G, C}, {0, 2, 7, 8}};
        case 'i':  // scene
            return {{H, U, G, G, G, G, G, G, G, G, G, G, G, C}, {0, 5, 7, 8}};
        case 'j':  // no function
            return {{G, G, G, G, G, G, G, G, G, G, G, G, G, C}, {0, 7}};
        // Kind 'k' ends up here; it keeps MaxSendTime, opens SceneNumber only if available,
        // enables the heartbeat box and offers every tab except key 6.
        default:  // user defined
            return {{H, A::UnlockIfAvailable, K, U, U, M, U, U, U, U, U, U, U, E}, {0, 1, 2, 3, 4, 5, 7, 8}};
    }
}

// Standard function 0 to 15 → its kind of settings.
constexpr std::array<char, std_functions::kFunctionCount> kKindOf = {'a', 'a', 'a', 'b', 'c', 'd', 'e', 'f',
                                                                     'f', 'g', 'h', 'i', 'j', 'k', 'a', 'f'};

}  // namespace


void SwitchWindow::StdFunctionChosen() {
    auto* configuration = Configuration();
    // Without a configuration or outside configure mode the function list has no effect.
    if (decl::glngCommandMode != kConfigure || !configuration) return;
    const auto& parameters = *Parameters();
    // A set never read has no function: no rule acts on values nobody has seen.
    if (!parameters.AllValuesRead()) return;
    auto& functions = Item<forms::ComboBox>("ComboBox", kFunctionList);
    // No selection is treated as function 0.
    const int32_t f = functions.ListIndex() < 0 ? 0 : M_Controls::GetSelectedItemData(functions);
    const bool qd16 = configuration->IsQD16();
    auto event = [&](int column) { return parameters.ComboBoxParameterByName(kEventParameters[column]); };
    auto lock_button = [&](int first_column, eLockMode mode) {
        for (int c = first_column; c < first_column + 4; ++c) event(c)->SetLockMode(mode);
    };
    auto& button_two = Item<forms::CheckBox>("CheckBox", kButtonTwoBox);
    // The button-2 box is set and its rule run. For the function the user chooses the rule sets
    // button 2's commands, input and LED; for the one matched to the values read it only locks:
    // they stay as the device holds them, so that no write sends what nobody chose.
    auto set_button_two = [&](bool assigned) {
        button_two.SetValue(assigned ? kChecked : 0);
        ButtonTwoRule(!mblnNoEvents);
    };
    // True when every button-2 column of an event row is EV_NO_MSG, meaning the preset never uses
    // button 2.
    auto button_two_silent = [&](const std_functions::EventSet& events) {
        for (int c = kFirstButtonTwoColumn; c < std_functions::kEventCount; ++c) {
            if (events[static_cast<size_t>(c)] != EV_NO_MSG) return false;
        }
        return true;
    };

    // A function in range writes its whole preset row and locks button 1; an out-of-range one only
    // locks button 1, and its values stay as they are.
    if (f != std_functions::kUserDefined) {
        if (f >= 0 && f < std_functions::kFunctionCount) {
            const auto& row = presets_[static_cast<size_t>(f)];
            for (int c = 0; c < std_functions::kEventCount; ++c) event(c)->SetValue(row[static_cast<size_t>(c)]);
            lock_button(0, LM_DISABLED);
            // On QD16 the button-2 box is neither set nor is its rule run here.
            if (!qd16) set_button_two(!button_two_silent(row));
        } else {
            lock_button(0, LM_DISABLED);
        }
    } else {
        // For the user-defined function the current button-2 events are copied into its preset
        // row, so button_two_silent judges what the combos hold now.
        lock_button(0, LM_UNLOCKED);
        auto& row = presets_[std_functions::kUserDefined];
        for (int c = kFirstButtonTwoColumn; c < std_functions::kEventCount; ++c) {
            row[static_cast<size_t>(c)] = event(c)->Value();
        }
        if (!qd16) {
            // Button 2 counts as unassigned only if all its events are silent, map 2 is 0 and the
            // device has no DualSwitchMap. Any one of these failing checks the box.
            const bool unassigned = button_two_silent(row) &&
                                    parameters.ComboBoxParameterByName("SwitchMap_2")->Value() == 0 &&
                                    !parameters.ComboBoxParameterByName("DualSwitchMap")->Available();
            set_button_two(!unassigned);
        }
    }
    // For a preset with the box checked, ButtonTwoRule leaves the event locks as they were, so
    // they are locked here.
    if (button_two.Value() == kChecked && f != std_functions::kUserDefined) lock_button(kFirstButtonTwoColumn, LM_DISABLED);
    // The user can change the box only for the user-defined function.
    button_two.SetEnabled(f == std_functions::kUserDefined);
    if (configuration->TwoButtonOperationOnly() && f != std_functions::kNoFunction) {
        parameters.ComboBoxParameterByName("DualSwitchMap")->SetLockMode(LM_UNLOCKED);
    }
    // These unlocks come before ApplyFunctionSettings, which locks the maps and LED modes again
    // for the no-function entry.
    parameters.ComboBoxParameterByName("SwitchMap_1")->SetLockMode(LM_UNLOCKED);
    parameters.ComboBoxParameterByName("LedMode1")->SetLockMode(LM_UNLOCKED);
    if (f >= 0 && f < std_functions::kFunctionCount) ApplyFunctionSettings(f);
    for (int c = 0; c < std_functions::kEventCount; ++c) event(c)->SetComboBox();
    // Runs after ApplyFunctionSettings, so a device without MaxSendTime keeps the heartbeat box
    // disabled even when the column enables it.
    if (!parameters.TextBoxParameterByName("MaxSendTime")->Available()) {
        Item<forms::CheckBox>("CheckBox", kHeartbeatBox).SetEnabled(false);
    }
    // NV types follow the events only when the user chose the function, not when it was matched to
    // read values.
    if (qd16 && !mblnNoEvents) RunTableRule([&] { AdjustNvTypesToEvents(); });
    ParametersEdited();
}

// Function must lie in 0 to kFunctionCount-1, because it indexes kKindOf; every caller checks
// this.
void SwitchWindow::ApplyFunctionSettings(int32_t Function) {
    const auto& parameters = *Parameters();
    // No function locks the button maps and both LED modes in addition to its column's acts.
    if (Function == std_functions::kNoFunction) {
        const auto lock = [&](const char* name) { parameters.ComboBoxParameterByName(name)->SetLockMode(LM_DISABLED); };
        if (Configuration()->TwoButtonOperationOnly()) {
            lock("DualSwitchMap");
        } else {
            lock("SwitchMap_1");
            lock("SwitchMap_2");
        }
        lock("LedMode1");
        lock("LedMode2");
    }
    const FunctionSettings settings = Column(kKindOf[static_cast<size_t>(Function)]);
    // Memory 0 opens the ByMemory settings; this matches SetControls, where 1 greys SwitchOnValue.
    const bool by_memory_open = [&] {
        return runtime::Val(parameters.OptionButtonParameterByName("Memory")->Value()) == 0;
    }();
    for (size_t s = 0; s < kSettings.size(); ++s) {
        const Act act = settings.Acts[s];
        const Setting& setting = kSettings[s];
        if (act == Act::Keep) continue;
        // The heartbeat entry acts on the window's check box: clearing also disables it, and
        // enabling leaves its value alone.
        if (setting.Type == Kind::HeartbeatBox) {
            auto& box = Item<forms::CheckBox>("CheckBox", kHeartbeatBox);
            if (act == Act::ClearHeartbeat) {
                box.SetValue(0);
                box.SetEnabled(false);
            } else {
                box.SetEnabled(true);
            }
            continue;
        }
        const eLockMode mode = [&] {
            switch (act) {
                case Act::Grey:
                case Act::GreyZero:
                    return LM_DISABLED_GREY_NO_VALUE;
                case Act::ByMemory:
                    return by_memory_open ? LM_UNLOCKED : LM_DISABLED_GREY_NO_VALUE;
                default:
                    return LM_UNLOCKED;
            }
        }();
        switch (setting.Type) {
            case Kind::Text: {
                auto parameter = parameters.TextBoxParameterByName(setting.Parameter);
                // Leaves a missing SceneNumber as it is instead of changing its lock.
                if (act == Act::UnlockIfAvailable && !parameter->Available()) break;
                parameter->SetLockMode(mode);
                // Only a function the user chooses sets values: the one matched to the values
                // read (or loaded) leaves them as they are, so that no write sends a value
                // nobody chose, and a value its box cannot take shows red.
                if (mblnNoEvents) break;
                if (act == Act::GreyZero) parameter->SetValueCalc(0);
                if (act == Act::HalfSecond) parameter->SetValidTextBoxValue(0.5F, false);
                break;
            }
            // Combo, option and check settings only change their lock; their values are never set
            // by the rule.
            case Kind::Combo:
                parameters.ComboBoxParameterByName(setting.Parameter)->SetLockMode(mode);
                break;
            case Kind::Option:
                parameters.OptionButtonParameterByName(setting.Parameter)->SetLockMode(mode);
                break;
            case Kind::Check:
                parameters.CheckBoxParameterByName(setting.Parameter)->SetLockMode(mode);
                break;
            // Never reached, because the heartbeat entry is handled above.
            case Kind::HeartbeatBox:
                break;
        }
    }
    ShowFunctionTabs(settings.Tabs);
}

void SwitchWindow::ButtonTwoAssigned() {
    // Ignores box changes made by code while controls are being set.
    if (mblnNoEvents) return;
    ButtonTwoRule(true);
}

// Checked box: map 2 and LedMode2 are opened, and the button-2 events too, but only for the
// user-defined function. Clear box: all of them are disabled, and with SetValues they are also
// reset to EV_NO_MSG, LEDTYPE_NUL and map 0.
void SwitchWindow::ButtonTwoRule(bool SetValues) {
    const auto parameters = Parameters();
    if (!parameters || decl::glngCommandMode != kConfigure) return;
    auto event = [&](int column) { return parameters->ComboBoxParameterByName(kEventParameters[column]); };
    auto map = parameters->ComboBoxParameterByName("SwitchMap_2");
    auto led = parameters->ComboBoxParameterByName("LedMode2");
    if (Item<forms::CheckBox>("CheckBox", kButtonTwoBox).Value() != 0) {
        auto& functions = Item<forms::ComboBox>("ComboBox", kFunctionList);
        if (M_Controls::GetSelectedItemData(functions) == std_functions::kUserDefined) {
            for (int c = kFirstButtonTwoColumn; c < std_functions::kEventCount; ++c) event(c)->SetLockMode(LM_UNLOCKED);
        }
        map->SetLockMode(LM_UNLOCKED);
        led->SetLockMode(LM_UNLOCKED);
    } else {
        for (int c = kFirstButtonTwoColumn; c < std_functions::kEventCount; ++c) {
            if (SetValues) event(c)->SetValue(EV_NO_MSG);
            event(c)->SetLockMode(LM_DISABLED);
        }
        if (SetValues) led->SetValue(LEDTYPE_NUL);
        led->SetLockMode(LM_DISABLED);
        if (SetValues) map->SetValue(0);
        map->SetLockMode(LM_DISABLED);
    }
    ParametersEdited();
}

void SwitchWindow::ShowFunctionTabs(const std::vector<int16_t>& TabKeys) {
    const auto& parameters = *Parameters();
    // Keys 2, 3, 4, 5 and 8 are shown only when their parameters are available; every other key is
    // always shown.
    auto needed = [&](int16_t key) {
        switch (key) {
            case 2:
                return parameters.TextBoxParameterByName("SlatAngleStep")->Available();
            case 3:
                return parameters.ComboBoxParameterByName("OccCmdOn")->Available() &&
                       parameters.ComboBoxParameterByName("OccCmdOff")->Available();
            case 4:
                return parameters.TextBoxParameterByName("MaxSendTime")->Available();
            case 5:
                return parameters.TextBoxParameterByName("SceneNumber")->Available();
            case 8:
                return parameters.ComboBoxParameterByName("OvrResetBehave")->Available();
            default:
                return true;
        }
    };
    std::vector<runtime::Variant> slots(kTabSlots, runtime::Variant(int16_t{0}));
    for (size_t i = 0; i < TabKeys.size() && i < kTabSlots; ++i) {
        // An unneeded tab leaves 0 in its slot, so later tabs keep their positions. For example,
        // {0, 2, 7, 8} without SlatAngleStep gives {0, 0, 7, 8, 0, …}.
        if (needed(TabKeys[i])) slots[i] = runtime::Variant(TabKeys[i]);
    }
    // The variants' network-variable types are on the NV settings page.
    auto* configuration = Configuration();
    // The NV tab goes in the slot right after the list, and only if that slot exists. On QD16 the
    // example above becomes {0, 0, 7, 8, 4, 0, …}.
    if ((configuration->IsQD16() || configuration->IsRadioReceiver()) && TabKeys.size() < kTabSlots) {
        slots[TabKeys.size()] = runtime::Variant(kNvSettingsTab);
    }
    auto strip = decl::gobjTabStrips->Item(Item<forms::TabStrip>("TabStrip", 0));
    // If no tab-strip object matches tab strip 0, no tabs change.
    if (strip) strip->ShowTabs(slots);
}
