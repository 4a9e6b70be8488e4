#pragma once

#include <cstdint>
#include <memory>

#include "framework/window/frmMain.h"
#include "plugins/switch/std_functions.h"

namespace forms {
class CommandButton;
}
class cParamComboBox;
class SwitchConfiguration;

// The switch's share of the main window: the configuration pages (function, light, sunblind,
// scene, occupancy command, NV settings, override and the logger) on the first tab strip, the
// controlling page on the second; the standard functions and the push-button commands offered
// in their lists; the set-up for the configure and control commands.
class SwitchWindow : public frmMain {
public:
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

private:
    std_functions::DeviceTraits Traits() const;
    void CreateFunctionPage(class PageBuilder& page);
    void CreateSettingsPages(class PageBuilder& page);
    void CreateControllingPage(class PageBuilder& page);
    void ConnectInputSimulation(forms::CommandButton& button, int16_t Index);

    std_functions::PresetTable presets_ = std_functions::DefaultPresets();
};
