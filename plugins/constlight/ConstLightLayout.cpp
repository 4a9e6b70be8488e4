// The window's layout by controller mode and number of lighting groups: the places and captions
// that change, the tabs, which parameter each text box edits, and SetControls, which brings every
// dependent control, lock and lower limit in line with the values.
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/cTab.h"
#include "framework/window/cTabStrip.h"
#include "framework/window/cTabStrips.h"
#include "framework/window/cTabs.h"
#include "platform/forms/check_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/runtime/convert.h"
#include "plugins/constlight/ConstLightConfiguration.h"
#include "plugins/constlight/ConstLightWindow.h"
#include "plugins/constlight/constlight_declarations.h"

namespace decl = M_PlugIn_Declarations;
namespace specific = M_PlugInSpecific_Declarations;
using M_Resources::gLoadResString;

namespace {

// "Hidden" controls lie out of sight as well as being invisible.
constexpr int32_t kHiddenLeft = -20000;
// Key number of the inner group tab, which is shown only with two groups.
constexpr int16_t kInnerGroupTab = 2;
// The lamp group tab's caption is piece 1 of string 1014 with one group and piece 2 with two.
constexpr const char* kLampGroupTab = "KEY:3";

// The place of a control that one mode shows and the other hides.
void Place(forms::Control& control, bool shown, int32_t left) {
    control.SetLeft(shown ? left : kHiddenLeft);
    control.SetVisible(shown);
}

// Limits sit one whole unit above a rounded setpoint. For example, 299.6 rounds to 300 and gives a
// limit of 301.
float Rounded(float value) { return static_cast<float>(runtime::Round(value)); }

}  // namespace

// Null when there is no parameter set yet or no text box parameter has that control index; callers
// check the result.
std::shared_ptr<cParamTextBox> ConstLightWindow::Box(int16_t Index) const {
    const auto parameters = Parameters();
    return parameters ? parameters->TextBoxParameterByControlIndex(Index) : nullptr;
}

std::shared_ptr<cParamTextBox> ConstLightWindow::TextParameter(const char* Name) const {
    // Unchecked: this is only for names FetchCPs registers, once parameters exist.
    return Parameters()->TextBoxParameterByName(Name);
}

int32_t ConstLightWindow::ComboValue(const char* Name) const {
    return Parameters()->ComboBoxParameterByName(Name)->Value();
}

// Before all values are read, the lists may hold anything. An unknown mode is then shown as on/off
// and an unknown group count as 1. Once every value is read, the values are returned as they
// stand.
ConstLightWindow::Combination ConstLightWindow::ShownCombination() const {
    Combination shown{ComboValue("CtrlMode"), ComboValue("DiscLevels")};
    if (Parameters()->AllValuesRead()) return shown;
    if (shown.Mode != specific::CL_ONOFF && shown.Mode != specific::CL_CONSTANT) shown.Mode = specific::CL_ONOFF;
    if (shown.Groups != 1 && shown.Groups != 2) shown.Groups = 1;
    return shown;
}

void ConstLightWindow::LiftThresholdLimit(int16_t Threshold, int16_t Setpoint) const {
    const auto threshold = Box(Threshold);
    const auto setpoint = Box(Setpoint);
    // Only the lower limit moves, not the threshold's value. For example, a setpoint of 499.7
    // gives a limit of 501.
    if (threshold && setpoint) threshold->SetRangeMin(Rounded(setpoint->ValueCalc()) + 1);
}

void ConstLightWindow::BindTextBoxParameter(const std::string& Name, int16_t Index, int16_t TitleId, int16_t Piece) {
    // Events are held so that rebinding the box does not run the editing rules.
    mblnNoEvents = true;
    auto parameter = Parameters()->TextBoxParameterByName(Name);
    auto& box = Item<forms::TextBox>("TextBox", Index);
    parameter->SetTextBoxControl(std::static_pointer_cast<forms::Control>(box.shared_from_this()));
    // The box's tag names the parameter it now edits. A TitleId of 0 sets no title.
    box.SetTag(Name);
    parameter->SetTextBox();
    if (TitleId > 0) parameter->SetTextBoxTitle(gLoadResString(TitleId, Piece));
    mblnNoEvents = false;
}

void ConstLightWindow::ArrangeForMode(int32_t CtrlMode, int32_t DiscLevels) {
    // An unknown mode changes nothing. An unknown group count still places the mode's controls but
    // leaves the tabs and the bindings as they were.
    if (CtrlMode != specific::CL_ONOFF && CtrlMode != specific::CL_CONSTANT) return;
    const bool constant = CtrlMode == specific::CL_CONSTANT;

    auto& outer = Item<forms::Control>("fraHystHigh1");
    // On/off shows the two hysteresis frames. Constant shows the automatic check box, the on/off
    // hysteresis frame and the dimming frame, and moves the delay frame down to 2400.
    Place(outer, !constant, 180);
    outer.SetTop(1020);
    auto& inner = Item<forms::Control>("fraHystHigh2");
    Place(inner, !constant, 180);
    inner.SetTop(1560);
    Place(Item<forms::Control>("CheckBox", 1), constant, 360);
    Item<forms::Control>("fraDelay").SetTop(constant ? 2400 : 1920);
    for (int16_t label : {9, 12}) Item<forms::Control>("Label", label).SetLeft(constant ? 300 : 0);
    Place(Item<forms::Control>("fraHystOnOff"), constant, 360);
    auto& dimming = Item<forms::Control>("fraDimm");
    Place(dimming, constant, 180);
    dimming.SetTop(3840);
    // Captions take piece 1 of their string for constant and piece 2 for on/off.
    const int16_t piece = constant ? 1 : 2;
    Item<forms::Control>("VQLines", 8).SetCaption(gLoadResString(1100, piece));
    for (int16_t label : {6, 31}) Item<forms::Control>("Label", label).SetCaption(gLoadResString(1152, piece));

    if (DiscLevels != 1 && DiscLevels != 2) return;
    const bool two = DiscLevels == 2;
    // Without tab strips the tabs stay as they are, but the text box bindings below are still
    // made.
    if (decl::gobjTabStrips) {
        if (auto strip = decl::gobjTabStrips->Item(Item<forms::TabStrip>("TabStrip", 0))) {
            const auto& tabs = strip->Tabs();
            if (two) {
                tabs->ShowTabByKeyNo(kInnerGroupTab);
            } else {
                tabs->HideTabByKeyNo(kInnerGroupTab);
            }
            if (auto tab = tabs->ItemByKey(kLampGroupTab)) tab->Caption(gLoadResString(1014, two ? 2 : 1));
        }
    }
    // The tolerance boxes edit the hysteresis at the factor of a level (2), where its own box
    // shows it at a factor of 4.
    auto copy_hysteresis = [&](std::initializer_list<const char*> names) {
        mblnNoEvents = true;
        // The raw value is copied, so the tolerance parameters convert it at their own factor, and
        // events are held so that the copy does not feed back into OnOffHyst.
        const int32_t raw = TextParameter("OnOffHyst")->Value();
        for (const char* name : names) TextParameter(name)->SetValue(raw);
        mblnNoEvents = false;
    };
    // The same boxes edit different parameters per combination. For example, box 0 edits
    // LuxSetpoint with one constant group but LuxSetpoint2 with two, and box 5 edits LuxHystHigh
    // with one switched group but LuxHystHigh2 with two.
    if (constant && !two) {
        BindTextBoxParameter("LuxSetpoint", 0, 0, 0);
        BindTextBoxParameter("PrimeVal_Value", 1, 1152, 1);
    } else if (constant) {
        BindTextBoxParameter("PrimeVal_Value", 11, 1152, 1);
        BindTextBoxParameter("SecondOffset", 1, 1152, 1);
        BindTextBoxParameter("LuxSetpoint", 9, 1151, 1);
        BindTextBoxParameter("LuxSetpoint2", 0, 1036, 1);
    } else if (!two) {
        BindTextBoxParameter("PrimeVal_Value", 1, 1152, 2);
        // The tolerance values are filled before the bindings so that the boxes show the current
        // hysteresis.
        copy_hysteresis({"TXT_Tolerance"});
        BindTextBoxParameter("LuxHystHigh", 5, 0, 0);
        BindTextBoxParameter("LuxSetpoint", 0, 1036, 1);
    } else {
        BindTextBoxParameter("PrimeVal_Value", 1, 1152, 2);
        copy_hysteresis({"TXT_Tolerance", "TXT_Tolerance_2"});
        BindTextBoxParameter("LuxHystHigh", 13, 0, 0);
        BindTextBoxParameter("LuxHystHigh2", 5, 0, 0);
        BindTextBoxParameter("LuxSetpoint", 9, 1151, 1);
        BindTextBoxParameter("LuxSetpoint2", 0, 1036, 1);
    }
}

// Puts a switch-off page back to "no reset". The two options are FirstOption and FirstOption + 1.
// SetControls calls this for each page it lays out, and the rules call it when the user clears the
// check box.
void ConstLightWindow::ResetSwitchOffSettings(int16_t CheckIndex, int16_t FirstOption, int16_t Threshold,
                                              int16_t UnitLabel, int16_t CaptionLabel) {
    Item<forms::CheckBox>("CheckBox", CheckIndex).SetValue(0);
    for (int16_t option : {FirstOption, static_cast<int16_t>(FirstOption + 1)}) {
        auto& button = Item<forms::OptionButton>("OptionButton", option);
        button.SetEnabled(false);
        button.SetValue(false);
    }
    // The threshold box may have no parameter bound; then only the check box, options and labels
    // change.
    if (auto threshold = Box(Threshold)) threshold->SetLockMode(LM_DISABLED_GREY);
    for (int16_t label : {UnitLabel, CaptionLabel}) Item<forms::Control>("Label", label).SetEnabled(false);
}

// offered is whether every value was read; check boxes 1 to 3 are enabled only then.
void ConstLightWindow::OfferOwnChoices(bool offered) {
    // Without the hysteresis read the tolerance boxes would show a value nobody read.
    for (const char* name : {"TXT_Tolerance", "TXT_Tolerance_2"}) {
        TextParameter(name)->SetLockMode(offered ? LM_UNLOCKED : LM_DISABLED_GREY_NO_VALUE);
    }
    for (int16_t check : {1, 2, 3}) Item<forms::Control>("CheckBox", check).SetEnabled(offered);
    // Whatever the unread mode and groups, no page offers its switch-off options.
    if (!offered) ResetSwitchOffSettings(3, 2, 13, 0, 15);
}

void ConstLightWindow::SetControls() {
    // Events stay held for the whole run, so the value and lock changes below do not trigger the
    // editing rules.
    mblnNoEvents = true;
    if (const auto parameters = Parameters()) {
        const auto [mode, groups] = ShownCombination();
        const bool two_switching = groups == 2 && mode == specific::CL_ONOFF;
        auto setpoint = TextParameter("LuxSetpoint");
        // With two groups the first setpoint must exceed the second. For example, LuxSetpoint2 at
        // 400 gives LuxSetpoint a minimum of 401; with one group the minimum is 0.
        setpoint->SetRangeMin(groups == 2 ? TextParameter("LuxSetpoint2")->ValueCalc() + 1.0f : 0.0f);
        LiftThresholdLimit(5, 0);
        if (two_switching) LiftThresholdLimit(13, 9);

        auto hysteresis = TextParameter("OnOffHyst");
        auto on_delay = TextParameter("OnDelay");
        auto off_delay = TextParameter("OffDelay");
        auto& automatic = Item<forms::CheckBox>("CheckBox", 1);
        if (mode == specific::CL_CONSTANT) {
            // In constant mode the automatic box follows the hysteresis. A hysteresis of 0
            // unchecks it and greys the hysteresis and both delays with no value shown.
            const bool on = hysteresis->Value() != 0;
            automatic.SetValue(on ? 1 : 0);
            for (const auto& parameter : {hysteresis, on_delay, off_delay}) {
                parameter->SetLockMode(on ? LM_UNLOCKED : LM_DISABLED_GREY_NO_VALUE);
            }
        } else {
            // When switching, the hysteresis is edited only through the tolerance boxes, so its
            // own box stays greyed while both delays stay editable.
            automatic.SetValue(1);
            hysteresis->SetLockMode(LM_DISABLED_GREY_NO_VALUE);
            on_delay->SetLockMode(LM_UNLOCKED);
            off_delay->SetLockMode(LM_UNLOCKED);
        }

        // The lamp group page always starts without reset. With two switched groups the inner page
        // does too, and box 11 takes box 1's text so both start values agree.
        ResetSwitchOffSettings(2, 0, 5, 28, 30);
        if (two_switching) {
            ResetSwitchOffSettings(3, 2, 13, 0, 15);
            Item<forms::TextBox>("TextBox", 11).SetText(Item<forms::TextBox>("TextBox", 1).Text());
        }
        // This runs after the resets, so an unread state greys the inner page whatever combination
        // is shown.
        OfferOwnChoices(parameters->AllValuesRead());
        ArrangeForMode(mode, groups);

        auto& general = Item<forms::Control>("fraGeneral");
        auto& attention = Item<forms::Control>("lblAttention");
        // With an application-dependent template the attention hint is shown and the general
        // settings move down to 1860 to make room for it.
        if (specific::gblnAppDependent) {
            general.SetTop(1860);
            // Close below the mode's list, so that the hint's four German lines end above the
            // general settings.
            attention.SetTop(1020);
            attention.SetVisible(true);
        } else {
            general.SetTop(1080);
            attention.SetVisible(false);
        }
        // A value the combination neither shows nor writes (the second group's with one group,
        // the dim settings when switching) is not judged: the user could not find it.
        ConstLightConfiguration::SelectParametersToWrite(*parameters);
    }
    mblnNoEvents = false;
    // The state just laid out counts as unedited: Apply is disabled and the changed flag cleared.
    VQButtonLine->SetApplyEnabled(false);
    decl::gblnParametersChanged = false;
}
