#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/window/frmMain.h"

class cParamTextBox;
class cParamComboBox;

// The constant light controller's share of the main window: five pages on one tab strip
// (Operation mode, Control mode, Inner lamp group, Lamp group and the logger), whose layout,
// captions and text-box bindings follow the controller mode and the number of lighting groups,
// and the rules that keep setpoints, thresholds and the hysteresis in line while the user edits.
// The parameters behind the controls are the configuration set's (configure mode only); a
// window without one (a standalone start) shows its controls locked and ignores them.
class ConstLightWindow : public frmMain {
public:
    void SetControls() override;
    void FillComboBox(int16_t Index) override;
    // This window has no not-written hint: its Label(30) is the threshold's caption.
    void HideNotWrittenHint() override {}

    // Lays the window out for a controller mode (0 switching on/off, 1 constant light) and a
    // number of lighting groups (1 or 2), and moves the text-box parameters to the boxes of that
    // combination. Another mode changes nothing; another number of groups leaves the tabs and
    // bindings alone.
    void ArrangeForMode(int32_t CtrlMode, int32_t DiscLevels);
    // Binds the named text-box parameter to TextBox(Index), shows its value there and, for a
    // TitleId above 0, names it by that text's piece in the range warnings.
    void BindTextBoxParameter(const std::string& Name, int16_t Index, int16_t TitleId, int16_t Piece);

    // The control handlers, as the user's actions reach them: the rules of this controller in
    // place of the frame's.
    void OptionButton_Click(int16_t Index);
    void TextBox_Change(int16_t Index) override;
    void TextBox_LostFocus(int16_t Index) override;
    void CheckBox_Click(int16_t Index) override;
    void ComboBox_Click(int16_t Index) override;

protected:
    void CreatePages() override;
    int16_t LoggerFrameIndex() const override { return 4; }
    PageLayout Layout() const override { return {6390, 2, 0}; }
    void InitForCommand(int32_t Mode) override;

private:
    // The parameter that text box `Index` raises its events for, as the bindings stand.
    std::shared_ptr<cParamTextBox> Box(int16_t Index) const;
    std::shared_ptr<cParamTextBox> TextParameter(const char* Name) const;
    int32_t ComboValue(const char* Name) const;
    // The controller mode and number of groups the window is laid out for: the set's, and while
    // the set holds none it read, switching with one group wherever it holds no layout (the tabs
    // of one layout, never those of both).
    struct Combination {
        int32_t Mode;
        int32_t Groups;
    };
    Combination ShownCombination() const;
    // The threshold box's lower limit from its setpoint box: the setpoint rounded, plus 1.
    void LiftThresholdLimit(int16_t Threshold, int16_t Setpoint) const;
    // The switch-off settings of one page back to their start: "reset automatic" off, both
    // options off and disabled, the threshold greyed.
    void ResetSwitchOffSettings(int16_t CheckIndex, int16_t FirstOption, int16_t Threshold, int16_t UnitLabel,
                                int16_t CaptionLabel);
    // "reset automatic" of one page switched on or off by the user.
    void ResetAutomaticClicked(int16_t CheckIndex, int16_t FirstOption, int16_t Threshold, int16_t UnitLabel,
                               int16_t CaptionLabel);
    void LockParameterControls();
    // The window's own controls (the tolerance boxes, the automatic switching and its resets)
    // act on values of the set: a set never read offers none of them.
    void OfferOwnChoices(bool offered);
};
