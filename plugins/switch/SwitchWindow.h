#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/window/frmMain.h"
#include "platform/runtime/collection.h"
#include "plugins/switch/std_functions.h"

namespace forms {
class CommandButton;
}
class cParamComboBox;
class cQD16;
class cRadioReceiver;
class KD_NvTypes;
class SwitchConfiguration;
namespace forms {
class ComboBox;
}

// The switch's share of the main window: the configuration pages (function, light, sunblind,
// scene, occupancy command, NV settings, override and the logger) on the first tab strip, the
// controlling page on the second; the standard functions and the push-button commands offered
// in their lists; the set-up for the configure and control commands; the rules that tie the
// controls together.
class SwitchWindow : public frmMain {
public:
    // Brings every dependent control into the state the values imply (configure mode), then
    // leaves Apply disabled and the parameters unchanged.
    void SetControls() override;
    // Combo box 0: the standard functions the device offers; every other list is its
    // parameter's.
    void FillComboBox(int16_t Index) override;

    // Restores the presets of every standard function ("user defined" to no commands).
    void DefineStdFunctions();
    const std_functions::PresetTable& StdFunctionPresets() const { return presets_; }
    // The commands offered in the list of an event parameter (configure mode only).
    void FillEventCBOs(cParamComboBox& ComboBoxParameter);
    // Selects the standard function whose presets equal the current commands, or "user
    // defined" when none does (or the matching one is not offered); True for a match.
    bool SelectStdFunctionByEvents();

    // The input simulation of the controlling page: a push button pressed (by any mouse button
    // or a key) or released.
    void SimulateInputPress(int16_t Index);
    void SimulateInputRelease(int16_t Index);
    // The red hint that the commands changed the variables' types (variants only).
    void NvSettingsDependingOnEventsChanged(bool Visible);

    // The variants' type lists: each keeps a choice still allowed, else takes the table's
    // default, refills the lists and tells whether anything had to change. A type id that
    // cannot be one (nothing selected) is not allowed. A channel's members do nothing on a
    // device that is no channel, a receiver's nothing on one that is no receiver.
    void AdjustNvTypesQD16(int32_t PrimeInputType, int32_t SecInputType, int32_t OutputType, int32_t Priority,
                           const runtime::Collection& SwitchEvents, bool& Changed);
    void AdjustNvTypesRadio(int32_t InputType, int32_t OutputType, int32_t InputUse,
                            const runtime::Collection& SwitchEvents, bool& Changed);
    // A radio channel without an input variable: its output type only.
    void AdjustOutputNvTypeRadio(int32_t OutputType, const runtime::Collection& SwitchEvents, bool& Changed);
    void FillOutputTypeCBOQD16(const runtime::Collection& SwitchEvents, int32_t Selected);
    void FillPrimeInputTypeCBOQD16(int32_t OutputType, int32_t Selected);
    void FillSecInputTypeCBOQD16(int32_t OutputType, int32_t Selected);
    void FillSecInputPriorityCBOQD16(int32_t SecInputType, int32_t OutputType, int32_t Selected);
    void FillOutputTypeCBORadio(const runtime::Collection& SwitchEvents, int32_t Selected);
    void FillInputTypeCBORadio(int32_t OutputType, int32_t Selected);
    void FillInputUseCBORadio(int32_t InputType, int32_t OutputType, int32_t Selected);
    // Adds an entry per type the catalogue knows: its name, with the id as item data.
    void FillNvTypeCBO(forms::ComboBox& ComboBox, const runtime::Collection& NvTypeIds);

    // Shows the function page's tabs of the keys given that the device has (at most ten), and
    // the NV settings page for the variants.
    void ShowFunctionTabs(const std::vector<int16_t>& TabKeys);

    // The option buttons' Click, as the user raises it: the switch-on value follows the choice.
    void OptionButton_Click(int16_t Index);
    // The lists' Click: the standard-function rule, the button assignment, the commands and the
    // variants' types, each with its rule; nothing outside the configure mode.
    void ComboBox_Click(int16_t Index) override;
    // Check box 2 assigns button 2; the others as the frame handles them (configure mode only).
    void CheckBox_Click(int16_t Index) override;
    void TextBox_Change(int16_t Index) override;

    // The configuration set of the command (none in a standalone start).
    SwitchConfiguration* Configuration() const;

protected:
    void CreatePages() override;
    int16_t LoggerFrameIndex() const override { return 7; }
    int16_t LoggerTabKey() const override { return 7; }
    PageLayout Layout() const override;
    bool LayoutFollowsCommand() const override { return true; }
    void InitForCommand(int32_t Mode) override;
    void PreparePages(int32_t Mode) override;
    // A write that went through also ends the hint that the commands changed the types.
    bool WriteParameters() override;
    // A write that did not go through leaves the user at the values to mend, without a question.
    bool OkStaysOnAFailedWrite() const override { return true; }

private:
    static constexpr int32_t kConfigureMode = 1;

    std_functions::DeviceTraits Traits() const;
    void CreateFunctionPage(class PageBuilder& page);
    void CreateSettingsPages(class PageBuilder& page);
    void CreateControllingPage(class PageBuilder& page);
    void ConnectInputSimulation(forms::CommandButton& button, int16_t Index);

    // The sub-frames the device has, once per configure command.
    void ArrangePages();
    // The window of a set never read: only what the device holds could fill it.
    void ShowNothingRead();
    void SetButtonMaps();
    void SetSwitchMapColours();
    void SetNvSettingsPage();
    // The standard-function rule (a choice in combo box 0) and the settings of a function.
    void StdFunctionChosen();
    void ApplyFunctionSettings(int32_t Function);
    // The button-2 assignment rule (check box 2): the locks, and with SetValues the values of
    // an unassigned button 2 (no commands, no input, no LED).
    void ButtonTwoAssigned();
    void ButtonTwoRule(bool SetValues);
    // A command chosen in "user defined": passed on, then the variant's types re-checked.
    void CommandChosen(int16_t Index);
    void NvTypeChosen(int16_t Index);
    // Re-checks the variant's types against the commands; the hint when they had to change.
    void AdjustNvTypesToEvents();
    void AdjustQD16Types(bool& Changed);
    void AdjustRadioTypes(bool& Changed);
    // The variants' table objects; none when the device is not that variant.
    const cQD16* ChannelTables() const;
    const cRadioReceiver* ReceiverTables() const;
    int16_t RadioOutputType(int32_t OutputType, const runtime::Collection& SwitchEvents) const;
    // The output types the commands allow that the receiver's own profile holds, in the
    // commands' order.
    std::shared_ptr<runtime::Collection> RadioOutputTypes(const runtime::Collection& SwitchEvents) const;
    void FillTypeList(int16_t Index, const runtime::Collection& NvTypeIds, int32_t Selected);
    void FillChoiceParameter(const char* Name, int16_t TextId, int16_t FirstPiece, const runtime::Collection& Values,
                             int32_t Selected);
    int32_t SelectedType(int16_t Index) const;
    // The current type of the variable of a monitor point (0 without one).
    int16_t VariableType(const char* PointName) const;
    // Whether the object has a variable besides its output.
    bool HasInputVariable() const;
    // Runs a rule that asks the tables; a table it cannot answer from gives one red line.
    void RunTableRule(const std::function<void()>& rule);

    std_functions::PresetTable presets_ = std_functions::DefaultPresets();
    std::shared_ptr<KD_NvTypes> nv_types_;
};
