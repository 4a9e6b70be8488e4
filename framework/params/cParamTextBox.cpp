/*
 * Binds a numeric parameter to a text box, where value_ is the shown number times factor_. The raw
 * number, value_ less the offset, moves to or from a part of the configuration property or its
 * external counterpart. The valid range decides signedness, key filter, box length and
 * ValueIsInvalid; the box's own range decides red marking, clamping and warnings. SetSnvtType
 * fills factor, resolution, range and unit from a preset table. Typing runs KeyPress, then Change,
 * which updates value_; Validate, or LostFocus without it, then clamps and rounds the text.
 */
#include "framework/params/cParamTextBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "framework/host/M_Resources.h"
#include "framework/params/cConfigProp.h"
#include "framework/params/cParams.h"
#include "framework/params/param_utilities.h"
#include "framework/params/resolution.h"
#include "framework/params/unit_placeholders.h"
#include "platform/forms/form.h"
#include "platform/forms/ui_services.h"
#include "platform/forms/utf8.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_case.h"

namespace {

// A decimal box lets this key through unfiltered in the key handler.
constexpr forms::KeyAscii kFullStop = '.';

// A box raises its events for the parameter its Tag names. A window that moves parameters
// between boxes can leave another one bound to a box it no longer edits there; that one keeps out
// of the box, whose text, marks and state stay the shown parameter's: a value of it written there
// would reach the shown parameter as if the user had typed it.
bool ShownIn(const forms::TextBox& box, const std::string& name) {
    // An empty Tag counts as shown, so a box that was never tagged is treated as this parameter's.
    return box.Tag().empty() || runtime::SameText(box.Tag(), name);
}

// Resource string ids for the range warning: the lead-in text and the templates for values above
// and below the range.
constexpr int16_t kTextTheValue = 1411;
constexpr int16_t kTextAboveRange = 1421;
constexpr int16_t kTextBelowRange = 1422;
// MsgBox style passed with the range warning.
constexpr int32_t kExclamation = 48;

// One row of SnvtType defaults; Factor is what the shown value is multiplied by to give value_.
struct Preset {
    eSnvtType Type;
    int32_t Factor;
    eResolution Resolution;
    float RangeMin;
    float RangeMax;
    eUnit Unit;
};

// Only these SNVT types carry presets; for example SNVT_lev_percent scales by 200, so
// SetValueCalc(50) stores 10000.
constexpr std::array<Preset, 11> kPresets = {{
    {unsigned_, 1, RES_1, 0.0f, 65535.0f, UNIT_No},
    {SNVT_angle_deg, 50, RES_0_0_2, -359.9f, 360.0f, UNIT_Degrees},
    {SNVT_lev_cont, 2, RES_0_5, 0.0f, 100.0f, UNIT_Percent},
    {SNVT_lev_percent, 200, RES_0_0_5, -163.84f, 163.83f, UNIT_Percent},
    {SNVT_lux, 1, RES_1, 0.0f, 65535.0f, UNIT_Lux},
    {SNVT_speed, 10, RES_0_1, 0.0f, 6553.5f, UNIT_MetresPerSecond},
    {SNVT_speed_mil, 1000, RES_0_0_0_1, 0.0f, 65.535f, UNIT_MetresPerSecond},
    {SNVT_switch_Value, 2, RES_0_5, 0.0f, 100.0f, UNIT_Percent},
    {SNVT_temp_p, 100, RES_0_0_1, -273.17f, 327.67f, UNIT_DegreesCelsius},
    {SNVT_time_min, 1, RES_1, 0.0f, 65535.0f, UNIT_Minute},
    {SNVT_time_sec, 10, RES_0_1, 0.0f, 6553.5f, UNIT_Second},
}};

// Returns null for any type without a row, which SetSnvtType takes as keeping the current
// settings.
const Preset* PresetOf(eSnvtType type) {
    for (const Preset& preset : kPresets) {
        if (preset.Type == type) return &preset;
    }
    return nullptr;
}

// Units without a case here give an empty mnemonic.
std::string_view UnitText(eUnit unit) {
    switch (unit) {
        case UNIT_Centimetres: return "cm";
        case UNIT_Degrees: return "\xC2\xB0";                  // "°"
        case UNIT_DegreesCelsius: return "\xC2\xB0" "C";       // "°C"
        case UNIT_Kelvin: return "K";
        case UNIT_Lux: return "Lux";
        case UNIT_Metres: return "m";
        case UNIT_MetresPerSecond: return "m/s";
        case UNIT_Millimetres: return "mm";
        case UNIT_Millisecond: return "ms";
        case UNIT_Minute: return "min";
        case UNIT_Percent: return "%";
        case UNIT_Second: return "s";
        default: return "";
    }
}

}  // namespace

// --- transfers -------------------------------------------------------------------------------

bool cParamTextBox::IsSigned() const { return range_min_ - offset_calc_ < 0.0f; }

// With factor 100 and offset_calc_ 10, a value_ of 2150 is written as 2150 - 1000 = 1150.
int32_t cParamTextBox::RawValue() const {
    return runtime::CLng(static_cast<double>(value_) - double{offset_calc_} * factor_);
}

// Inverse of RawValue: a raw 1150 with factor 100 and offset 10 gives back 1000 + 1150 = 2150.
int32_t cParamTextBox::ValueOfRaw(int32_t raw) const { return runtime::CLng(double{offset_calc_} * factor_ + raw); }

// The value is replaced only once the raw number was read and scaled without error.
void cParamTextBox::TakeRawValue(int32_t raw) {
    value_ = ValueOfRaw(raw);
    SetTextBox();
    // The value now equals what was just read, so there is nothing pending to write.
    SetChanged(false);
}

void cParamTextBox::WriteToLns() {
    // Nothing is written while value_not_set_ holds, and Changed then stays as it was.
    if (CpIsExternal() || !Available() || value_not_set_) return;
    Parent()->WriteCpNumber(*ConfigProperty(), RawValue(), IsSigned(), BytePos(), ByteLength(),
                            used_bytes_);
    SetChanged(false);
}

void cParamTextBox::WriteToExtCp() {
    if (!CpIsExternal() || !Available() || value_not_set_) return;
    Parent()->WriteExtCpNumber(*ConfigPropExt(), RawValue(), IsSigned(), BytePos(), ByteLength(),
                               used_bytes_);
    SetChanged(false);
}

void cParamTextBox::ReadFromLns() {
    if (CpIsExternal() || !Available()) return;
    int32_t raw = 0;
    Parent()->ReadCpNumber(*ConfigProperty(), raw, IsSigned(), BytePos(), ByteLength(), used_bytes_);
    TakeRawValue(raw);
}

float cParamTextBox::ValueCalcOnDevice() const {
    // Unlike ReadFromLns, this reads even when the property is external or the parameter
    // unavailable, and leaves value_, the box and Changed untouched.
    if (!ConfigProperty()) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the property of " + Name());
    int32_t raw = 0;
    Parent()->ReadCpNumber(*ConfigProperty(), raw, IsSigned(), BytePos(), ByteLength(), used_bytes_);
    // Scaled raises DivisionByZero when factor_ is 0.
    return static_cast<float>(Scaled(ValueOfRaw(raw)));
}

void cParamTextBox::ReadFromExtCp() {
    // Unlike ReadFromLns, there is no availability check here.
    if (!CpIsExternal()) return;
    int32_t raw = 0;
    Parent()->ReadExtCpNumber(*ConfigPropExt(), raw, IsSigned(), BytePos(), ByteLength(),
                              used_bytes_);
    TakeRawValue(raw);
}

// --- value, scale, unit, resolution ------------------------------------------------------------

void cParamTextBox::SetValue(int32_t value) {
    value_ = value;
    SetTextBox();
    SetChanged(true);
}

double cParamTextBox::Scaled(int32_t value) const {
    // A factor of 0 is refused with a named error instead of dividing.
    if (factor_ == 0) runtime::RaiseAbout(runtime::err::DivisionByZero, "the factor of " + Name());
    return static_cast<double>(value) / factor_;
}

float cParamTextBox::ValueCalc() const { return static_cast<float>(Shown()); }

// CLng raises Overflow when value times factor exceeds a Long; with SNVT_speed's factor of 10,
// 12.34 becomes 123.
void cParamTextBox::SetValueCalc(float value) { SetValue(runtime::CLng(double{value} * factor_)); }

void cParamTextBox::SetUnit(eUnit value) {
    unit_ = value;
    // UNIT_UserDefined keeps the mnemonic already set, the one SetUnitMnemonic stores.
    if (value != UNIT_UserDefined) unit_mnemonic_ = std::string(UnitText(value));
}

void cParamTextBox::SetUnitMnemonic(const std::string& value) {
    unit_ = UNIT_UserDefined;
    unit_mnemonic_ = value;
}

void cParamTextBox::SetResolution(eResolution value) {
    resolution_ = value;
    SetTextBoxFormat();
}

void cParamTextBox::SetResolution2(float value) {
    // A step that matches no resolution is ignored, leaving the resolution as it was.
    if (auto found = resolution::OfStep(value)) SetResolution(*found);
}

float cParamTextBox::MinStep() const {
    auto step = resolution::StepOf(resolution_);
    // 0 when the resolution has no step, so SetTextBox's edge correction then writes the limit
    // itself.
    return step ? step->MinStep : 0.0f;
}

void cParamTextBox::SetSnvtType(eSnvtType value) {
    snvt_type_ = value;
    const Preset* preset = PresetOf(value);
    // A type without a preset changes only snvt_type_; factor, resolution, range and unit keep
    // their values.
    if (!preset) return;
    // Factor and resolution come before the range, because the range setters format and show the
    // value with them.
    SetFactor(preset->Factor);
    SetResolution(preset->Resolution);
    SetRangeMin(preset->RangeMin);
    SetRangeMax(preset->RangeMax);
    SetUnit(preset->Unit);
}

void cParamTextBox::SetRangeMax(float value) {
    range_max_ = value;
    // Setting the valid range resets the box's range to it too, so a different box range must be
    // set afterwards.
    SetTextBoxRangeMax(value);
}

void cParamTextBox::SetTextBoxRangeMax(float value) {
    text_box_range_max_ = value;
    SetTextBoxFormat();
    SetTextBox();
}

void cParamTextBox::SetRangeMin(float value) {
    range_min_ = value;
    SetTextBoxRangeMin(value);
}

void cParamTextBox::SetTextBoxRangeMin(float value) {
    text_box_range_min_ = value;
    SetTextBoxFormat();
    SetTextBox();
}

// --- the box --------------------------------------------------------------------------------

forms::TextBox& cParamTextBox::Box() const {
    return BoundControl(box_, Name());
}

void cParamTextBox::SetTextBoxControl(const forms::ControlRef& control) {
    auto box = ControlAs<forms::TextBox>(control, "a text box");
    box_ = std::move(box);
}

// Box length and key filter follow the valid range, not the box's range.
void cParamTextBox::SetTextBoxFormat() {
    // The length is set only on a box this parameter shows in; the key filter below is kept either
    // way.
    if (ShownIn(Box(), Name())) {
        int32_t max_length = 0;
        if (auto step = resolution::StepOf(resolution_)) {
            auto length = [&](float limit) {
                return static_cast<int32_t>(runtime::Format(limit, step->Pattern).size());
            };
            // The longer of the two limits as formatted with the step's pattern; with no step for
            // the resolution, max_length stays 0.
            max_length = std::max(length(range_min_), length(range_max_));
        }
        Box().SetMaxLength(max_length);
    }
    // For SNVT_lev_percent, min -163.84 at RES_0_0_5 is negative and not whole, giving
    // KA_NumbersFloatNeg.
    const bool negative = range_min_ < 0.0f || range_max_ < 0.0f;
    const bool whole = resolution_ == RES_50 || resolution_ == RES_1;
    if (whole) {
        keys_allowed_ = negative ? KA_NumbersNeg : KA_Numbers;
    } else {
        keys_allowed_ = negative ? KA_NumbersFloatNeg : KA_NumbersFloat;
    }
}

// The box shows the value at its own resolution, but the value stays what it is: a device's
// 1.4 s in a box of whole seconds shows 1 and is written back as 1.4 unless the user edits it.
// So the text is written with the box's change handling held off.
void cParamTextBox::SetTextBox() {
    const eLockMode mode = LockMode();
    // Mode 1 skips the text too, so a locked box keeps what it shows.
    if (mode == LM_LOCKED || ShowsNoValue(mode) || !ShownIn(Box(), Name())) return;
    forms::TextBox& box = Box();
    if (auto step = resolution::StepOf(resolution_)) {
        // With no step for the resolution the text is left as it was, but the edge correction and
        // marking below still run.
        WriteTextQuietly(runtime::Format(Shown(), step->Pattern));
    }
    // A value outside the box's range is never shown as the limit the pattern rounds it onto.
    const float shown = ValueCalc();
    const auto read_back = [&] {
        return resolution::ToSingle(resolution::ReadNumber(box.Text(), true));
    };
    // With a step of 1, a value of 100.4 in a box capped at 100 formats as 100, equal to the
    // limit, and is rewritten as 101.
    if (shown > text_box_range_max_ && read_back() == text_box_range_max_) {
        WriteTextQuietly(runtime::SingleText(text_box_range_max_ + MinStep()));
    } else if (shown < text_box_range_min_ && read_back() == text_box_range_min_) {
        WriteTextQuietly(runtime::SingleText(text_box_range_min_ - MinStep()));
    }
    // Marked as the single the limits are, so that a limit shown is not outside itself.
    param_utilities::FormUtil().MarkTextBox(box, ValueCalc(), text_box_range_min_,
                                            text_box_range_max_);
}

void cParamTextBox::WriteTextQuietly(const std::string& text) {
    // While hold lives, updating_control_ is set, so the change and validate handlers return early
    // on this write.
    UpdatingControl hold(updating_control_);
    Box().SetText(text);
}

void cParamTextBox::ApplyLockMode(eLockMode value) {
    StoreLockMode(value);
    // A box showing another parameter is left alone; only this parameter's key filter is
    // recomputed.
    if (!ShownIn(Box(), Name())) {
        SetTextBoxFormat();
        return;
    }
    forms::TextBox& box = Box();
    // Mode 6 is grey too, but it has its own branch below.
    const bool grey = value == LM_DISABLED_GREY || value == LM_DISABLED_GREY_NO_VALUE ||
                      value == LM_DISABLED_GREY_TEXT;
    switch (value) {
        case LM_UNLOCKED:
        case LM_LOCKED:
        case LM_DISABLED:
        case LM_DISABLED_GREY:
            // Mode 1 keeps the box enabled on a white background; mode 2 disables it without
            // greying.
            box.SetEnabled(value == LM_UNLOCKED || value == LM_LOCKED);
            box.SetBackColor(grey ? forms::color::ButtonFace : forms::color::WindowBackground);
            SetTextBoxFormat();
            SetTextBox();  // stands still in mode 1
            break;
        case LM_DISABLED_NO_VALUE:
        case LM_DISABLED_GREY_NO_VALUE:
            box.SetEnabled(false);
            box.SetBackColor(grey ? forms::color::ButtonFace : forms::color::WindowBackground);
            WriteTextQuietly("");
            break;
        case LM_DISABLED_GREY_TEXT:
            box.SetEnabled(false);
            box.SetBackColor(forms::color::ButtonFace);
            box.SetMaxLength(0);
            WriteTextQuietly(text_when_locked_);
            break;
        default:
            break;
    }
}

void cParamTextBox::SetAvailable(bool value) {
    // Mode 5 is applied before the base class clears the flag; this ApplyLockMode does not test
    // availability, so the flag need not be forced true first.
    if (!value) SetLockMode(LM_DISABLED_GREY_NO_VALUE);
    ControlBoundPartParam::SetAvailable(value);
}

// --- typing and leaving the box --------------------------------------------------------------

void cParamTextBox::TextBox_KeyPress_Event(forms::KeyAscii& KeyAscii) {
    const VQ_KbdUtl& filters = param_utilities::KbdUtl();
    // The box writes its decimals with a full stop and reads either separator back; the keyboard
    // filter keeps only the comma, so a full stop typed after the shown value ("7.5") would
    // vanish and the value become ten times larger. Decimal boxes take it as the separator.
    const bool decimal_box = keys_allowed_ == KA_NumbersFloat || keys_allowed_ == KA_NumbersFloatNeg;
    if (decimal_box && KeyAscii == kFullStop) return;
    switch (keys_allowed_) {
        case KA_Numbers: KeyAscii = filters.VqNumberInput(KeyAscii, 0); break;
        case KA_NumbersNeg: KeyAscii = filters.VqNumberInputNeg(KeyAscii, 0); break;
        case KA_NumbersFloat: KeyAscii = filters.VqNumberInputFloat(KeyAscii); break;
        case KA_NumbersFloatNeg: KeyAscii = filters.VqNumberInputFloatNeg(KeyAscii); break;
        default: break;
    }
}

// Typed text never raises: a number beyond a Long after scaling marks the box red and leaves
// Value as it was.
void cParamTextBox::TextBox_Change_Event() {
    if (updating_control_) return;
    forms::TextBox& box = Box();
    const double typed = resolution::ReadNumber(box.Text(), true);
    param_utilities::FormUtil().MarkTextBox(box, resolution::ToSingle(typed), text_box_range_min_,
                                            text_box_range_max_);
    try {
        // With factor 1000, typing 3000000 scales to 3e9, above the Long maximum of 2147483647, so
        // the catch below is taken; any other error is rethrown.
        value_ = runtime::CLng(typed * factor_);
    } catch (const runtime::AutomationError& error) {
        if (error.Number != runtime::err::Overflow) throw;
        box.SetForeColor(kInvalidValueColor);
        return;
    }
    SetChanged(true);
}

void cParamTextBox::TextBox_Validate_Event(bool& Cancel) {
    if (updating_control_) return;
    forms::TextBox& box = Box();
    // An empty box reads as 0, so validation has a number to clamp; this write is not held off, so
    // the change handler can take it as typed.
    if (box.Text().empty()) box.SetText("0");
    ValidateTextBoxValue(Cancel, false);
    // Tells TextBox_LostFocus_Event that this pass already ran, so that leaving the box does not
    // validate twice.
    validated_ = true;
    // After a clamp the caret goes behind the last character; the UTF-8 text is decoded so that
    // characters are counted, not bytes.
    if (Cancel) box.SetSelStart(static_cast<int32_t>(forms::utf8::Decode(box.Text()).size()));
}

void cParamTextBox::TextBox_LostFocus_Event() {
    // Validates when focus leaves without a Validate event; the Cancel result is dropped, so focus
    // is not held.
    if (!validated_) {
        bool cancel = false;
        TextBox_Validate_Event(cancel);
    }
    validated_ = false;
}

void cParamTextBox::ValidateTextBoxValue(bool& Cancel, bool SuppressMessages) {
    auto step = resolution::StepOf(resolution_);
    if (!step) return;
    forms::TextBox& box = Box();
    const bool whole = resolution_ == RES_50 || resolution_ == RES_1;
    float x = resolution::ToSingle(resolution::ReadNumber(box.Text(), !whole));
    x = ClampToRange(x, text_box_range_min_, text_box_range_max_, text_box_title_, Cancel,
                     SuppressMessages);
    x = resolution::Round(x, resolution_);
    // A limit that is no multiple of the step (163.83 at 0.05) must not round out of the range.
    if (x > text_box_range_max_) x = resolution::Round(x - step->MinStep, resolution_);
    if (x < text_box_range_min_) x = resolution::Round(x + step->MinStep, resolution_);
    // This write is not held off, so the validated text can reach value_ through the change
    // handler.
    box.SetText(runtime::Format(x, step->Pattern));
}

float cParamTextBox::ClampToRange(float Value, float Min, float Max, const std::string& Title,
                                  bool& Cancel, bool SuppressMessages) const {
    if (Value > Max) {
        if (!SuppressMessages) ShowRangeWarning(kTextAboveRange, Value, Min, Max, Title, Max);
        Cancel = true;
        return Max;
    }
    // A value equal to either limit passes unchanged; only a value strictly outside sets Cancel
    // and is replaced by the limit it crossed.
    if (Value >= Min) return Value;
    if (!SuppressMessages) ShowRangeWarning(kTextBelowRange, Value, Min, Max, Title, Min);
    Cancel = true;
    return Min;
}

void cParamTextBox::ShowRangeWarning(int16_t text_id, float entered, float Min, float Max,
                                     const std::string& Title, float limit) const {
    using runtime::SingleText;
    const std::vector<runtime::Variant> values = {
        M_Resources::gLoadResString(kTextTheValue), SingleText(entered), unit_mnemonic_,
        SingleText(Min), SingleText(Max), unit_mnemonic_, Title, SingleText(limit),
        unit_mnemonic_};
    // Slots 3, 6 and 9 are where values carries the unit mnemonic, counting from 1.
    const std::string base =
        unit_placeholders::Bind(M_Resources::gLoadResString(text_id, 1), {3, 6, 9}, unit_mnemonic_);
    const std::string prompt = param_utilities::Tokenizer().FillPlaceholders(base, values);
    // The warning takes the caption of the box's window, or the application title when the box has
    // no parent form.
    const forms::Form* window = Box().Parent();
    forms::MsgBox(prompt, kExclamation, window ? window->Caption() : forms::AppTitle());
}

void cParamTextBox::SetValidTextBoxValue(float CalculatedValue, bool ForceCpValueSetting) {
    bool clamped = false;
    // With messages suppressed, validation only clamps, rounds and rewrites the text; clamped
    // reports whether a limit was crossed.
    ValidateTextBoxValue(clamped, true);
    // CalculatedValue replaces the value only when validation had to clamp and a value other than
    // kNoCalculatedValue was given.
    if (CalculatedValue != kNoCalculatedValue && clamped) SetValueCalc(CalculatedValue);
    // Forcing runs the change handler, which reads the validated text into value_ as if it had
    // been typed.
    if (ForceCpValueSetting) TextBox_Change_Event();
}

bool cParamTextBox::ValueIsInvalid() const {
    if (DontWriteToLns()) return false;
    // A red text counts as invalid only while a value is shown; in modes that blank the box, the
    // colour left from before is ignored.
    if (Box().ForeColor() == kInvalidValueColor && !ShowsNoValue(LockMode())) return true;
    const float shown = ValueCalc();
    // Otherwise the value is checked against the valid range, not the box's, so a wider box range
    // still reports values outside the valid one.
    return shown > range_max_ || shown < range_min_;
}
