/*
 * Places, locks and fills the switch window's controls from the device configuration and the
 * parameter values read. ArrangePages chooses one of three frame layouts by variant. SetControls
 * works only in configure mode with every value read: it matches a standard function to the
 * events, locks the event combos, sets the button-2 box, the button maps and their colours, then
 * builds the NV settings page. Outside configure mode it only matches the function, and with
 * nothing read ShowNothingRead empties the choices. Every path holds mblnNoEvents true while it
 * sets controls, then clears the pending changes and gblnParametersChanged, so arranging controls
 * never counts as an edit.
 */
#include <string>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/host/cMonitorPoints.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/cMonitoring.h"
#include "platform/forms/check_box.h"
#include "platform/forms/colors.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network_variable.h"
#include "platform/runtime/convert.h"
#include "plugins/switch/SwitchConfiguration.h"
#include "plugins/switch/SwitchWindow.h"
#include "plugins/switch/cQD16.h"
#include "plugins/switch/cRadioReceiver.h"
#include "plugins/switch/switch_controls.h"
#include "plugins/switch/switch_enums.h"

namespace decl = M_PlugIn_Declarations;
using namespace switch_controls;
using M_Resources::gLoadResString;

namespace {

// Resource text with two parts: part 1 is followed by an input number, and part 2 stands alone for
// input 0.
constexpr int16_t kInputTexts = 1043;  // "Input¦not assigned"
// Off the page: where a sub-frame the device does not have is put.
constexpr int32_t kAway = -20000;
// Left edge of any sub-frame brought into view; frames taken out of view go to kAway instead.
constexpr int32_t kSubFrameLeft = 180;
// The blue of an unassigned input, in the platform's blue-green-red order.
constexpr forms::Color kUnassigned = forms::color::Blue;
// Tab keys offered while nothing is read; every column in SwitchFunctionRule.cpp also starts with
// key 0 and lists key 7.
constexpr int16_t kFunctionTab = 0;
constexpr int16_t kLoggerTab = 7;

}  // namespace

// Three layouts, tried in order: two-button-only devices, then devices that have LedMode1, then
// all others. The first and last move a hidden frame to kAway as well as hiding it.
void SwitchWindow::ArrangePages() {
    auto frame = [&](const char* name) -> forms::Control& { return Item<forms::Control>(name); };
    auto* configuration = Configuration();
    // Two-button devices use the pair frame instead of the button-assignment frame and lose the
    // input-monitoring frame, so the second monitoring frame moves up to top 180.
    if (configuration->TwoButtonOperationOnly()) {
        auto& assignment = frame("fraGeneral1");
        assignment.SetLeft(kAway);
        assignment.SetEnabled(false);
        assignment.SetVisible(false);
        auto& pairs = frame("fraGeneral3");
        pairs.SetLeft(kSubFrameLeft);
        pairs.SetTop(1020);
        pairs.SetVisible(true);
        auto& inputs = frame("fraMonitoring1");
        inputs.SetLeft(kAway);
        inputs.SetVisible(false);
        frame("fraMonitoring2").SetTop(180);
        // Only the nvoSwitch and nvoSetting monitors.
        for (int16_t i : {28, 29}) Item<forms::Control>("Label", i).SetVisible(false);
        for (int16_t i : {11, 12}) Item<forms::Control>("TextBox", i).SetVisible(false);
    } else if (Parameters()->ComboBoxParameterByName("LedMode1")->Available()) {
        auto& leds = frame("fraGeneral4");
        leds.SetTop(6420);
        leds.SetVisible(true);
        leds.SetEnabled(true);
        frame("fraGeneral2a").SetTop(7260);
    } else {
        auto& assignment = frame("fraGeneral1");
        // Keeps the frame's width, puts its top at 1380 and its height at 720.
        assignment.Move(kSubFrameLeft, 1380, assignment.Width(), 720);
        assignment.SetVisible(true);
        assignment.SetEnabled(true);
        auto& pairs = frame("fraGeneral3");
        pairs.SetLeft(kAway);
        pairs.SetVisible(false);
        auto& inputs = frame("fraMonitoring1");
        inputs.SetLeft(kSubFrameLeft);
        inputs.SetVisible(true);
    }
}

void SwitchWindow::SetControls() {
    auto* configuration = Configuration();
    // Without a configuration or outside configure mode, no lock rule runs; the function is still
    // matched when there is a configuration.
    if (!configuration || decl::glngCommandMode != kConfigureMode) {
        // The control command shows the commands only; no rule applies.
        mblnNoEvents = true;
        if (configuration) SelectStdFunctionByEvents();
        mblnNoEvents = false;
        ClearChangesPending();
        decl::gblnParametersChanged = false;
        return;
    }
    const auto& parameters = *Parameters();
    mblnNoEvents = true;
    // Nothing is locked or filled from values that were never read.
    if (!parameters.AllValuesRead()) {
        ShowNothingRead();
        mblnNoEvents = false;
        ClearChangesPending();
        decl::gblnParametersChanged = false;
        return;
    }
    Item<forms::Control>("ComboBox", kFunctionList).SetEnabled(true);
    {
        // A Memory value of 1 greys SwitchOnValue without a value; any other value opens it, as
        // ApplyFunctionSettings does for ByMemory.
        const bool last_brightness = runtime::Val(parameters.OptionButtonParameterByName("Memory")->Value()) == 1;
        parameters.TextBoxParameterByName("SwitchOnValue")
            ->SetLockMode(last_brightness ? LM_DISABLED_GREY_NO_VALUE : LM_UNLOCKED);
    }
    SetValueSwitches();
    // A true result locks button 1's four event combos (columns 0 to 3) below; false leaves them
    // open.
    const bool matched = SelectStdFunctionByEvents();
    // Locks or unlocks four consecutive event parameters: columns 0 to 3 belong to button 1 and
    // columns 4 to 7 to button 2.
    auto lock_button = [&](int first_column, bool locked) {
        for (int c = first_column; c < first_column + 4; ++c) {
            parameters.ComboBoxParameterByName(std_functions::kEventParameters[c])
                ->SetLockMode(locked ? LM_DISABLED : LM_UNLOCKED);
        }
    };
    lock_button(0, matched);
    auto& button_two = Item<forms::CheckBox>("CheckBox", kButtonTwoBox);
    const auto switch_type = parameters.Parameter1ByteByName("SwitchType");
    // When the device reports its switch type, the box follows it and the user cannot change it.
    // For example, ST_SINGLE clears the box, and the button-2 columns are then locked below.
    if (switch_type->Available()) {
        button_two.SetValue(switch_type->Value() != ST_SINGLE ? 1 : 0);
        button_two.SetEnabled(false);
    }
    // Button 2's events are locked when the box is clear or when a function was matched.
    lock_button(4, button_two.Value() == 0 || matched);
    SetButtonMaps();
    SetSwitchMapColours();
    // Only QD16 and radio-receiver devices show the variant note.
    const bool variant = configuration->IsQD16() || configuration->IsRadioReceiver();
    Item<forms::Control>("Label", kVariantNote).SetVisible(variant);
    SetNvSettingsPage();
    mblnNoEvents = false;
    ClearChangesPending();
    decl::gblnParametersChanged = false;
}

// Nothing of the device is known: no function, no second button, no heartbeat. These choices of
// the window stay empty and closed until a read brings the values they are made from.
void SwitchWindow::ShowNothingRead() {
    // List index -1 leaves the function list without a selection, so nothing can be chosen until a
    // read.
    auto& functions = Item<forms::ComboBox>("ComboBox", kFunctionList);
    functions.SetListIndex(-1);
    functions.SetEnabled(false);
    for (int16_t index : {kHeartbeatBox, kButtonTwoBox}) {
        auto& box = Item<forms::CheckBox>("CheckBox", index);
        box.SetValue(0);
        box.SetEnabled(false);
    }
    auto* configuration = Configuration();
    Item<forms::Control>("Label", kVariantNote).SetVisible(configuration->IsQD16() || configuration->IsRadioReceiver());
    SetNvSettingsPage();
    // Only the function and logger tabs are offered.
    ShowFunctionTabs({kFunctionTab, kLoggerTab});
}

// On QD16 both maps are fixed to the channel's inputs. On other devices a map value the list does
// not offer is reset to 0.
void SwitchWindow::SetButtonMaps() {
    const auto& parameters = *Parameters();
    auto map_one = parameters.ComboBoxParameterByName("SwitchMap_1");
    auto map_two = parameters.ComboBoxParameterByName("SwitchMap_2");
    if (Configuration()->IsQD16()) {
        // A channel's buttons are its module's inputs: the channel's own and, for a pair, the next.
        const int32_t channel = parameters.Parameter1ByteByName("ModuleChannel")->Value();
        const bool pair = parameters.Parameter1ByteByName("SwitchType")->Value() == ST_PAIR;
        // Past input 255 there is no input: a one-byte part cannot hold 256.
        const int32_t second = channel != 0 && pair && channel < 255 ? channel + 1 : 0;
        // Each map gets a one-item list holding its input, takes that value and is disabled, so
        // the assignment cannot be edited.
        auto fixed = [&](cParamComboBox& map, int32_t input) {
            map.ClearComboBox();
            if (input != 0) {
                map.AddComboBoxItem(gLoadResString(kInputTexts, 1) + " " + std::to_string(input), input);
            } else {
                map.AddComboBoxItem(gLoadResString(kInputTexts, 2), 0);
            }
            map.SetValue(input);
            map.SetLockMode(LM_DISABLED);
        };
        fixed(*map_one, channel);
        fixed(*map_two, second);
        return;
    }
    for (const auto& map : {map_one, map_two}) {
        if (map->Available() && !map->CurrentValueIsInComboList()) map->SetValue(0);
    }
}

// Colours the three map lists: a value of 0 shows in kUnassigned and any other value in window
// text. A map that is not available keeps its colour.
void SwitchWindow::SetSwitchMapColours() {
    const auto& parameters = *Parameters();
    struct Map {
        const char* Name;
        int16_t Box;
    };
    for (const auto& [name, box] : {Map{"SwitchMap_1", kButtonOneMap}, Map{"SwitchMap_2", kButtonTwoMap},
                                    Map{"DualSwitchMap", kButtonPairMap}}) {
        auto map = parameters.ComboBoxParameterByName(name);
        if (!map->Available()) continue;
        Item<forms::ComboBox>("ComboBox", box).SetForeColor(map->Value() != 0 ? forms::color::WindowText
                                                                                : kUnassigned);
    }
}

// The hint exists only for QD16 and radio receivers; other devices never change it.
void SwitchWindow::NvSettingsDependingOnEventsChanged(bool Visible) {
    auto* configuration = Configuration();
    if (!configuration || !(configuration->IsQD16() || configuration->IsRadioReceiver())) return;
    Item<forms::Control>("Label", kNvSettingsHint).SetVisible(Visible);
}

bool SwitchWindow::WriteParameters() {
    // Only a successful write hides the hint, because the NV settings now match the events
    // written; a failed write leaves it showing.
    const bool written = frmMain::WriteParameters();
    if (written) NvSettingsDependingOnEventsChanged(false);
    return written;
}

void SwitchWindow::SetNvSettingsPage() {
    auto* configuration = Configuration();
    auto frame = [&](const char* name) -> forms::Control& { return Item<forms::Control>(name); };
    // Hides tools on the File band of the toolbar.
    auto switch_off = [&](std::initializer_list<const char*> tools) {
        for (const char* tool : tools) ActiveBar->Band("File").Tool(tool).SetVisible(false);
    };
    // Devices of neither variant have no NV settings, so the four input and output frames are
    // hidden.
    if (!configuration->QD16() && !configuration->RadioReceiver()) {
        for (const char* name : {"fraOutput", "fraPrimaryInput", "fraSecondaryInput", "fraInput"}) {
            frame(name).SetVisible(false);
        }
        return;
    }
    const auto events = configuration->GetSwitchEventCollection();
    const auto& parameters = *Parameters();
    auto& functions = Item<forms::ComboBox>("ComboBox", kFunctionList);
    if (!configuration->QD16()) {
        // Type 0 means the point or its variable is missing (see VariableType).
        const int16_t output = VariableType("nvoValue");
        RunTableRule([&] {
            FillOutputTypeCBORadio(*events, output);
            // The radio receiver's input lists are filled only when the object has an input
            // variable; otherwise its type list is greyed and disabled.
            if (HasInputVariable()) {
                const int16_t input = VariableType("nviValue");
                FillInputTypeCBORadio(output, input);
                FillInputUseCBORadio(input, output, parameters.ComboBoxParameterByName("InputUse")->Value());
            } else {
                auto& input_types = Item<forms::ComboBox>("ComboBox", kRadioInputTypeList);
                input_types.SetBackColor(forms::color::ButtonFace);
                input_types.SetEnabled(false);
            }
        });
        switch_off({"SpreadParameters", "OpenFile", "SaveFile"});
        functions.SetEnabled(false);
        frame("fraPrimaryInput").SetVisible(false);
        frame("fraSecondaryInput").SetVisible(false);
        // Moves up into the space left by the two hidden input frames.
        frame("fraInput").SetTop(1080);
        Item<forms::Control>("ComboBox", kButtonOneMap).SetEnabled(false);
        Item<forms::Control>("ComboBox", kButtonTwoMap).SetEnabled(false);
        Item<forms::Control>("CheckBox", kRadioRepeatBox).SetEnabled(false);
        return;
    }
    // The QD16 types come from its output and its prime and secondary inputs; its secondary
    // priority list is filled from the current SecInputPriority value.
    const int16_t output = VariableType("nvoSwSwitch");
    const int16_t prime = VariableType("nviPrimeValue");
    const int16_t secondary = VariableType("nviSecValue");
    RunTableRule([&] {
        FillOutputTypeCBOQD16(*events, output);
        FillPrimeInputTypeCBOQD16(output, prime);
        FillSecInputTypeCBOQD16(output, secondary);
        FillSecInputPriorityCBOQD16(secondary, output,
                                    parameters.ComboBoxParameterByName("SecInputPriority")->Value());
    });
    switch_off({"OpenFile", "SaveFile"});
    functions.SetEnabled(false);
    frame("fraInput").SetVisible(false);
}

// Returns 0 when there are no monitor points, when the named point is absent, or when the point
// has no network variable.
int16_t SwitchWindow::VariableType(const char* PointName) const {
    const auto& points = decl::gobjMonitoring->MonitorPoints();
    if (!points || !points->Contains(PointName)) return 0;
    const auto variable = points->GetMonitorPointByName(PointName)->NetworkVariable();
    return variable ? variable->TypeId() : 0;
}

bool SwitchWindow::HasInputVariable() const {
    // True only when a LonMark object exists and has more than one network variable, which is
    // taken to mean it has an input besides its output; the same test is used when the monitor
    // points are created.
    return decl::gobjLonMarkObject && decl::gobjLonMarkObject->NetworkVariables()->Count() > 1;
}
