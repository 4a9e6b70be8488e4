// The lux calibration: the reference box, the Calibrate button and the sequence that the
// window's timer runs step by step. The sensor is set to the gain 1/1, left to settle, read, and
// then given the reference as its gain multiplier and the reading as its divisor.
#include <cmath>
#include <limits>
#include <string>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/params/resolution.h"
#include "framework/params/set_transaction.h"
#include "libs/utilities/FormUtility.h"
#include "plugins/lightsensor/LightSensorMonitoring.h"
#include "plugins/lightsensor/LightSensorWindow.h"
#include "plugins/lightsensor/lightsensor_declarations.h"
#include "plugins/lightsensor/calibration_date_record.h"
#include "platform/forms/button_line.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace decl = M_PlugIn_Declarations;
using M_PlugInSpecific_Declarations::glngReferenceLux;
using M_Resources::gLoadResString;

namespace {

constexpr const char* kGainMultiplier = "Gain_MUL";
constexpr const char* kGainDivisor = "Gain_DIV";
constexpr const char* kMinDeltaLevel = "MinDeltaLevel";

// Steps of the sequence: the gain 1/1 is written on the first tick, the sensor is read nine
// ticks later, and the twelfth tick closes the run.
constexpr int32_t kPrepare = 0;
constexpr int32_t kMeasure = 9;
constexpr int32_t kAfterMeasure = 10;
constexpr int32_t kLastStep = 10;

// While calibrating, the sensor resends on every change of half a percent.
constexpr float kCalibrationDeltaLevel = 0.5f;

// A 2-byte gain part holds 0 to 65535; the reference box allows 1 and up.
constexpr double kMinLux = 1;
constexpr double kMaxLux = 65535;
constexpr float kDefaultReference = 500;

constexpr int16_t kResultTexts = 1064;
constexpr int16_t kSucceeded = 1;
constexpr int16_t kFailed = 2;
constexpr int16_t kNotPossible = 3;
constexpr int16_t kCalibrating = 1065;
constexpr int16_t kNotRestored = 1067;
constexpr int16_t kNotTakenBack = 1068;
constexpr int16_t kNowHolds = 1069;

constexpr forms::Color kSuccessColor = forms::RGB(0, 128, 0);

std::shared_ptr<cParam2Byte> Gain(const char* name) {
    const auto parameters = decl::gobjConfiguration ? decl::gobjConfiguration->Parameters() : nullptr;
    return parameters ? parameters->Parameter2ByteByName(name) : nullptr;
}

std::shared_ptr<cParamTextBox> MinDeltaLevel() {
    const auto parameters = decl::gobjConfiguration ? decl::gobjConfiguration->Parameters() : nullptr;
    return parameters ? parameters->TextBoxParameterByName(kMinDeltaLevel) : nullptr;
}

// The gains can be calibrated: both parts lie on the device's "Gain" property.
bool GainsAvailable() {
    const auto multiplier = Gain(kGainMultiplier);
    const auto divisor = Gain(kGainDivisor);
    return multiplier && divisor && multiplier->Available() && divisor->Available();
}

// Sets a gain part to `value` (0 to 65535, high byte first) and writes it; answers whether the
// device took it.
bool WriteGainPart(const char* name, int32_t value) {
    const auto part = Gain(name);
    if (!part) return false;
    part->SetValue1(value / 256);
    part->SetValue2(value % 256);
    return runtime::ResumeNext([&] { part->WriteToLns(); }) == 0;
}

// The lux level the sensor sent, as a whole number: the text's leading number, halves to even.
double LuxOf(const std::string& reading) { return runtime::Round(runtime::Val(reading)); }

bool FitsGainPart(double lux) { return lux >= kMinLux && lux <= kMaxLux; }

std::string GainText(int32_t Multiplier, int32_t Divisor) {
    return std::to_string(Multiplier) + "/" + std::to_string(Divisor);
}

// The calibration's own settings of MinDeltaLevel are not the user's edits: while one lasts, the
// set's changed state and Apply stay as they were.
class KeptEditState {
public:
    explicit KeptEditState(forms::ButtonLine& line)
        : line_(line), changed_(decl::gblnParametersChanged), apply_(line.ApplyEnabled()), pending_(line.Changed()) {}
    ~KeptEditState() {
        decl::gblnParametersChanged = changed_;
        line_.SetApplyEnabled(apply_);
        line_.SetChanged(pending_);
    }
    KeptEditState(const KeptEditState&) = delete;
    KeptEditState& operator=(const KeptEditState&) = delete;

private:
    forms::ButtonLine& line_;
    bool changed_, apply_, pending_;
};

}  // namespace

void LightSensorWindow::ReferenceBox_Change() {
    auto& box = ReferenceBox();
    const double typed = resolution::ReadNumber(box.Text(), true);
    if (decl::gobjFormUtility) decl::gobjFormUtility->MarkTextBox(box, typed, kMinLux, kMaxLux);
    // A number beyond a Long cannot be a reference (the box shows it red); the sequence refuses 0.
    const double whole = runtime::Round(typed);
    glngReferenceLux = std::fabs(whole) <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(whole) : 0;
}

void LightSensorWindow::ReferenceBox_Validate(bool& Cancel) {
    auto& box = ReferenceBox();
    float typed = resolution::ToSingle(resolution::ReadNumber(box.Text(), true));
    if (typed < kMinLux) typed = kDefaultReference;
    if (std::isfinite(typed)) box.SetText(runtime::Format(typed, "0"));
    Cancel = box.ForeColor() == forms::color::Red;
}

void LightSensorWindow::PreparePages(int32_t) {
    ReferenceBox().SetText(runtime::Format(kDefaultReference, "0"));
    CalibrationDateBox().SetText(m_PlugInSpecific::ReadCalibrationDate());
    CalibrateButton().SetEnabled(decl::gobjAppDevice && M_LNS_Utilities::DeviceIsAccessible(nullptr, false));
}

void LightSensorWindow::cmdButton_Click(int16_t Index) {
    if (Index != 0) return;
    if (M_LNS_Utilities::DeviceIsAccessible(nullptr, true) && GainsAvailable()) {
        forms::Ui().SetMousePointer(forms::pointer::Hourglass);
        SetEnabled(false);
        result_->SetVisible(false);
        saved_ = false;
        timer_->SetEnabled(true);
        return;
    }
    ShowResult(kNotPossible);
    CalibrateButton().SetEnabled(false);
}

void LightSensorWindow::tmrLuxCal_Timer() {
    // A step that lets the event loop run must not see the next tick begin the same step again.
    if (in_tick_) return;
    in_tick_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{in_tick_};
    try {
        result_->SetVisible(false);
        progress_->SetVisible(true);
        progress_->SetValue(static_cast<int16_t>(mlngCalStep));
        progress_->SetText(mlngCalStep % 2 == 1 ? gLoadResString(kCalibrating) : "");
        if (mlngCalStep == kPrepare) {
            PrepareCalibration();
        } else if (mlngCalStep == kMeasure) {
            MeasureAndWriteGains();
        } else if (mlngCalStep > kLastStep) {
            CompleteCalibration();
        } else {
            ++mlngCalStep;
        }
    } catch (const runtime::AutomationError&) {
        AbortCalibration();
    }
}

void LightSensorWindow::PrepareCalibration() {
    const auto multiplier = Gain(kGainMultiplier);
    const auto divisor = Gain(kGainDivisor);
    const auto delta = MinDeltaLevel();
    if (!multiplier || !divisor) runtime::Raise(runtime::err::ObjectNotSet);
    mlngSavedGainMul = multiplier->Value1() * 256 + multiplier->Value2();
    mlngSavedGainDiv = divisor->Value1() * 256 + divisor->Value2();
    msngSavedMinDeltaLevel = delta ? delta->ValueCalc() : 0;
    saved_ = true;

    held_gain_mul_ = mlngSavedGainMul;
    held_gain_div_ = mlngSavedGainDiv;
    held_min_delta_level_ = msngSavedMinDeltaLevel;
    not_written_back_.clear();

    // The sensor's raw measurement: multiplier 1, divisor 1. The writes of a step go to the
    // device together.
    SetTransaction transaction(decl::gobjSystem);
    const bool multiplier_written = WriteGainPart(kGainMultiplier, 1);
    const bool divisor_written = WriteGainPart(kGainDivisor, 1);
    bool delta_written = false;
    if (delta) {
        {
            const KeptEditState kept(*VQButtonLine);
            delta->SetLockMode(LM_LOCKED);
            delta->SetValueCalc(kCalibrationDeltaLevel);
        }
        delta_written = runtime::ResumeNext([&] { delta->WriteToLns(); }) == 0;
    }
    if (transaction.Commit()) {
        if (multiplier_written) held_gain_mul_ = 1;
        if (divisor_written) held_gain_div_ = 1;
        if (delta_written) held_min_delta_level_ = kCalibrationDeltaLevel;
    }
    mlngCalStep = 1;
}

void LightSensorWindow::MeasureAndWriteGains() {
    const int32_t reference = glngReferenceLux;
    // The read may fail and tell the user in a message box: no tick may run meanwhile.
    timer_->SetEnabled(false);
    std::string reading;
    if (auto* monitoring = dynamic_cast<LightSensorMonitoring*>(decl::gobjMonitoring.get())) {
        reading = monitoring->ReadLuxLevel();
    } else {
        runtime::Raise(runtime::err::ObjectNotSet);
    }
    const double measured = LuxOf(reading);
    // Darkness, a reading that is no number or one beyond the gain's range cannot be a divisor.
    const bool usable = !decl::gblnCommunicationFailed && FitsGainPart(measured) && FitsGainPart(reference);
    bool written = false;
    {
        SetTransaction transaction(decl::gobjSystem);
        written = usable && WriteGains(reference, static_cast<int32_t>(measured));
        RestoreMinDeltaLevel();
        written = transaction.Commit() && written;
    }
    if (!written) return EndFailedCalibration();
    mlngCalStep = kAfterMeasure;
    timer_->SetEnabled(true);
}

void LightSensorWindow::CompleteCalibration() {
    progress_->SetVisible(false);
    timer_->SetEnabled(false);
    mlngCalStep = 0;
    saved_ = false;
    SetEnabled(true);
    ShowResult(kSucceeded);
    m_PlugInSpecific::WriteCalibrationDate();
    CalibrationDateBox().SetText(m_PlugInSpecific::ReadCalibrationDate());
    forms::Ui().SetMousePointer(forms::pointer::Default);
    TellNotWrittenBack();
}

void LightSensorWindow::AbortCalibration() {
    runtime::ResumeNext([&] { timer_->SetEnabled(false); });
    if (saved_) RestoreMinDeltaLevel();
    runtime::ResumeNext([&] { EndFailedCalibration(); });
}

void LightSensorWindow::EndFailedCalibration() {
    if (saved_) {
        SetTransaction transaction(decl::gobjSystem);
        const bool restored = WriteGains(mlngSavedGainMul, mlngSavedGainDiv);
        if (transaction.Commit() && restored) {
            held_gain_mul_ = mlngSavedGainMul;
            held_gain_div_ = mlngSavedGainDiv;
        } else {
            ReportNotWrittenBack("Gain", GainText(held_gain_mul_, held_gain_div_),
                                 GainText(mlngSavedGainMul, mlngSavedGainDiv));
        }
    }
    saved_ = false;
    progress_->SetVisible(false);
    ShowResult(kFailed);
    mlngCalStep = 0;
    SetEnabled(true);
    forms::Ui().SetMousePointer(forms::pointer::Default);
    TellNotWrittenBack();
}

bool LightSensorWindow::WriteGains(int32_t Multiplier, int32_t Divisor) {
    const bool multiplier = WriteGainPart(kGainMultiplier, Multiplier);
    const bool divisor = WriteGainPart(kGainDivisor, Divisor);
    return multiplier && divisor;
}

void LightSensorWindow::RestoreMinDeltaLevel() {
    const auto delta = MinDeltaLevel();
    if (!delta) return;
    {
        const KeptEditState kept(*VQButtonLine);
        delta->SetValueCalc(msngSavedMinDeltaLevel);
    }
    if (runtime::ResumeNext([&] { delta->WriteToLns(); }) != 0) {
        ReportNotWrittenBack(kMinDeltaLevel, runtime::SingleText(held_min_delta_level_),
                             runtime::SingleText(msngSavedMinDeltaLevel));
    } else {
        held_min_delta_level_ = msngSavedMinDeltaLevel;
    }
    const KeptEditState kept(*VQButtonLine);
    delta->SetLockMode(LM_UNLOCKED);
    delta->SetChanged(false);
}

// The red line stands in the log at once, with its time; the message waits for the run's end.
void LightSensorWindow::ReportNotWrittenBack(const std::string& Name, const std::string& Held,
                                             const std::string& Saved) {
    M_Controls::WriteToLogBox(gLoadResString(kNotRestored) + " " + Name + " = " + Saved, M_Controls::log_color::Error,
                              true, true);
    // A value the sensor never left needs no word.
    if (Held != Saved) not_written_back_.push_back({Name, Held, Saved});
}

void LightSensorWindow::TellNotWrittenBack() {
    if (not_written_back_.empty()) return;
    std::string held, saved;
    for (const auto& value : not_written_back_) {
        held += "\n" + value.Name + " = " + value.Held;
        saved += "\n" + value.Name + " = " + value.Saved;
    }
    not_written_back_.clear();
    forms::MsgBox(gLoadResString(kNotTakenBack) + "\n\n" + gLoadResString(kNowHolds) + held + "\n\n" +
                      gLoadResString(kNotRestored) + saved,
                  forms::msgbox::Critical, forms::AppTitle());
}

void LightSensorWindow::ShowResult(int16_t Piece) {
    result_->SetForeColor(Piece == kSucceeded ? kSuccessColor : forms::color::Red);
    result_->SetCaption(gLoadResString(kResultTexts, Piece));
    result_->SetVisible(true);
}
