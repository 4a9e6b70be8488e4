// The lux calibration: the reference box, the Calibrate button and the sequence that the
// window's timer runs step by step. The sensor is set to the gain 1/1, left to settle, read, and
// then given the reference as its gain multiplier and the reading as its divisor.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/params/param_utilities.h"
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
#include "platform/lns/errors.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace decl = M_PlugIn_Declarations;
using M_PlugInSpecific_Declarations::glngReferenceLux;
using M_Resources::gLoadResString;

namespace {

constexpr const char* kGain = "Gain";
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
constexpr int16_t kNotWritten = 1067;
constexpr int16_t kNotTakenBack = 1068;
constexpr int16_t kNowHolds = 1069;
constexpr int16_t kNotRead = 1073;
constexpr int16_t kNotTaken = 1074;
// Why a run failed, one piece per cause.
constexpr int16_t kFailedBecause = 1072;
constexpr int16_t kCommunicationFailed = 1;
constexpr int16_t kRefused = 2;
constexpr int16_t kBadReading = 3;
constexpr int16_t kBadReference = 4;
constexpr int16_t kNotKept = 5;
constexpr int16_t kErrorInStep = 6;

constexpr forms::Color kSuccessColor = forms::RGB(0, 128, 0);

std::shared_ptr<cParams> SensorParameters() {
    return decl::gobjConfiguration ? decl::gobjConfiguration->Parameters() : nullptr;
}

std::shared_ptr<cParam2Byte> Gain(const char* name) {
    const auto parameters = SensorParameters();
    return parameters ? parameters->Parameter2ByteByName(name) : nullptr;
}

std::shared_ptr<cParamTextBox> MinDeltaLevel() {
    const auto parameters = SensorParameters();
    return parameters ? parameters->TextBoxParameterByName(kMinDeltaLevel) : nullptr;
}

// A run gives back the values the set holds. A set whose read failed holds none of the
// sensor's: it is read now, and the window shows what was read as after any read; while the
// sensor refuses the read (its red line says so), there is nothing to give back and no run.
bool ValuesToGiveBackRead(LightSensorWindow& window) {
    const auto parameters = SensorParameters();
    if (!parameters || parameters->AllValuesRead()) return true;
    try {
        parameters->ReadFromLns();
    } catch (const runtime::AutomationError&) {
        return false;
    }
    window.SetControls();
    return true;
}

// The gains can be calibrated: both parts lie on the device's "Gain" property.
bool GainsAvailable() {
    const auto multiplier = Gain(kGainMultiplier);
    const auto divisor = Gain(kGainDivisor);
    return multiplier && divisor && multiplier->Available() && divisor->Available();
}

// A write the device answered and did not take; a silent device refused nothing.
bool Refused(const runtime::AutomationError& Error) { return Error.Number != lns::err::NotAnswering; }

// Runs one write to the device; the error it raised, or nothing when the device took it.
std::optional<runtime::AutomationError> Written(const std::function<void()>& write) {
    try {
        write();
        return std::nullopt;
    } catch (const runtime::AutomationError& error) {
        return error;
    }
}

// Sets a gain part to `value` (0 to 65535, high byte first) and writes it.
std::optional<runtime::AutomationError> WriteGainPart(const char* name, int32_t value) {
    const auto part = Gain(name);
    return Written([&] {
        if (!part) runtime::Raise(runtime::err::ObjectNotSet);
        part->SetValue1(value / 256);
        part->SetValue2(value % 256);
        part->WriteToLns();
    });
}

// The lux level the sensor sent, as a whole number: the text's leading number, halves to even.
double LuxOf(const std::string& reading) { return runtime::Round(runtime::Val(reading)); }

bool FitsGainPart(double lux) { return lux >= kMinLux && lux <= kMaxLux; }

std::string GainText(int32_t Multiplier, int32_t Divisor) {
    return std::to_string(Multiplier) + "/" + std::to_string(Divisor);
}

std::string FailureText(int16_t Piece, const std::vector<runtime::Variant>& Values = {}) {
    return param_utilities::Tokenizer().FillPlaceholders(gLoadResString(kFailedBecause, Piece), Values);
}

struct HeldValue {
    std::string Name, Value;
};

// The values a calibration writes, as the sensor holds them now (read from it, not from the
// parameters, each property once: both gain parts lie on "Gain"); nothing when the sensor cannot
// be read.
std::optional<std::vector<HeldValue>> ReadWhatTheSensorHolds() {
    std::vector<HeldValue> held;
    const auto multiplier = Gain(kGainMultiplier);
    const auto divisor = Gain(kGainDivisor);
    const auto delta = MinDeltaLevel();
    const auto parameters = SensorParameters();
    std::optional<cParams::OneReadPerProperty> once;
    if (parameters) once.emplace(*parameters);
    try {
        if (multiplier && divisor) {
            held.push_back({kGain, GainText(multiplier->ValueOnDevice(), divisor->ValueOnDevice())});
        }
        if (delta && delta->Available()) {
            held.push_back({kMinDeltaLevel, runtime::SingleText(delta->ValueCalcOnDevice())});
        }
    } catch (const runtime::AutomationError&) {
        return std::nullopt;
    }
    return held;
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
    if (M_LNS_Utilities::DeviceIsAccessible(nullptr, true) && GainsAvailable() && ValuesToGiveBackRead(*this)) {
        forms::Ui().SetMousePointer(forms::pointer::Hourglass);
        SetEnabled(false);
        result_->SetVisible(false);
        saved_ = false;
        failure_.clear();
        not_written_.clear();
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
    } catch (const runtime::AutomationError& error) {
        AbortCalibration(error);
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

    // The sensor's raw measurement: multiplier 1, divisor 1. The writes of a step go to the
    // device together.
    SetTransaction transaction(decl::gobjSystem);
    const auto gain_error = WriteGains(1, 1);
    if (delta) {
        {
            const KeptEditState kept(*VQButtonLine);
            delta->SetLockMode(LM_LOCKED);
            delta->SetValueCalc(kCalibrationDeltaLevel);
        }
        // Without it the sensor only resends less often; the reading is taken through LNS anyway.
        Written([&] { delta->WriteToLns(); });
    }
    const bool kept = transaction.Commit();
    // A sensor that does not work at 1/1 measures nothing a gain can be made of: the run ends.
    if (gain_error) {
        FailBecause(*gain_error, kGain);
    } else if (!kept) {
        FailBecauseNotKept();
    }
    if (!failure_.empty()) {
        RestoreMinDeltaLevel();
        return EndFailedCalibration();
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
    if (decl::gblnCommunicationFailed) {
        FailBecause(FailureText(kCommunicationFailed));
    } else if (!FitsGainPart(reference)) {
        FailBecause(FailureText(kBadReference, {reference}));
    } else if (!FitsGainPart(measured)) {
        FailBecause(FailureText(kBadReading, {runtime::Format(measured, "0")}));
    }
    {
        SetTransaction transaction(decl::gobjSystem);
        if (failure_.empty()) {
            if (const auto error = WriteGains(reference, static_cast<int32_t>(measured))) FailBecause(*error, kGain);
        }
        RestoreMinDeltaLevel();
        if (!transaction.Commit()) {
            FailBecauseNotKept();
            NotWrittenBack(kMinDeltaLevel, runtime::SingleText(msngSavedMinDeltaLevel));
        }
    }
    if (!failure_.empty()) return EndFailedCalibration();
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
    TellWhatTheSensorHolds(false);
}

void LightSensorWindow::AbortCalibration(const runtime::AutomationError& Error) {
    runtime::ResumeNext([&] { timer_->SetEnabled(false); });
    FailBecause(FailureText(kErrorInStep, {Error.Description}));
    if (saved_) runtime::ResumeNext([&] { RestoreMinDeltaLevel(); });
    runtime::ResumeNext([&] { EndFailedCalibration(); });
}

void LightSensorWindow::EndFailedCalibration() {
    timer_->SetEnabled(false);
    if (saved_) {
        SetTransaction transaction(decl::gobjSystem);
        const auto error = WriteGains(mlngSavedGainMul, mlngSavedGainDiv);
        if (!transaction.Commit() || error) NotWrittenBack(kGain, GainText(mlngSavedGainMul, mlngSavedGainDiv), error);
    }
    saved_ = false;
    progress_->SetVisible(false);
    ShowResult(kFailed);
    mlngCalStep = 0;
    SetEnabled(true);
    forms::Ui().SetMousePointer(forms::pointer::Default);
    TellWhatTheSensorHolds(true);
}

std::optional<runtime::AutomationError> LightSensorWindow::WriteGains(int32_t Multiplier, int32_t Divisor) {
    auto error = WriteGainPart(kGainMultiplier, Multiplier);
    const auto divisor_error = WriteGainPart(kGainDivisor, Divisor);
    return error ? error : divisor_error;
}

void LightSensorWindow::RestoreMinDeltaLevel() {
    const auto delta = MinDeltaLevel();
    if (!delta) return;
    {
        const KeptEditState kept(*VQButtonLine);
        delta->SetValueCalc(msngSavedMinDeltaLevel);
    }
    if (const auto error = Written([&] { delta->WriteToLns(); })) {
        NotWrittenBack(kMinDeltaLevel, runtime::SingleText(msngSavedMinDeltaLevel), *error);
    }
    const KeptEditState kept(*VQButtonLine);
    delta->SetLockMode(LM_UNLOCKED);
    delta->SetChanged(false);
}

void LightSensorWindow::NotWrittenBack(const std::string& Name, const std::string& Saved,
                                       const std::optional<runtime::AutomationError>& Error) {
    for (const auto& value : not_written_) {
        if (value.Name == Name) return;
    }
    std::string line = Name + " = " + Saved;
    if (Error && Refused(*Error)) {
        line = param_utilities::Tokenizer().FillPlaceholders(gLoadResString(kNotTaken),
                                                             {Name, Saved, Error->Number, Error->Description});
    }
    not_written_.push_back({Name, Saved, line});
}

void LightSensorWindow::FailBecause(const std::string& Why) {
    if (failure_.empty()) failure_ = Why;
}

void LightSensorWindow::FailBecause(const runtime::AutomationError& Error, const std::string& Name) {
    if (!Refused(Error)) return FailBecause(FailureText(kCommunicationFailed));
    FailBecause(FailureText(kRefused, {Name, Error.Number, Error.Description}));
}

void LightSensorWindow::FailBecauseNotKept() { FailBecause(FailureText(kNotKept)); }

void LightSensorWindow::TellWhatTheSensorHolds(bool Failed) {
    const auto held = ReadWhatTheSensorHolds();
    // The saved values the sensor does not hold, in the order of what it holds; a value it holds
    // anyway needs no word, and one that cannot be read is named as not written.
    std::vector<NotWritten> missing;
    for (const char* name : {kGain, kMinDeltaLevel}) {
        for (const auto& value : not_written_) {
            if (value.Name != name) continue;
            const bool holds_it = held && std::any_of(held->begin(), held->end(), [&](const HeldValue& now) {
                return now.Name == value.Name && now.Value == value.Saved;
            });
            if (!holds_it) missing.push_back(value);
        }
    }
    not_written_.clear();
    const std::string why = Failed ? failure_ : gLoadResString(kNotTakenBack);
    failure_.clear();
    if (!Failed && missing.empty()) return;

    std::string holds_lines, holds_line;
    if (held) {
        for (const auto& now : *held) {
            holds_lines += "\n" + now.Name + " = " + now.Value;
            holds_line += (holds_line.empty() ? " " : ", ") + now.Name + " = " + now.Value;
        }
    }
    M_Controls::WriteToLogBox(why, M_Controls::log_color::Error, true, true);
    M_Controls::WriteToLogBox(held ? gLoadResString(kNowHolds) + holds_line : gLoadResString(kNotRead),
                              M_Controls::log_color::Plain, true, true);
    std::string missing_lines;
    for (const auto& value : missing) {
        missing_lines += "\n" + value.Line;
        M_Controls::WriteToLogBox(gLoadResString(kNotWritten) + " " + value.Line,
                                  M_Controls::log_color::Error, true, true);
    }
    std::string message = why + "\n\n" + (held ? gLoadResString(kNowHolds) + holds_lines : gLoadResString(kNotRead));
    if (!missing.empty()) message += "\n\n" + gLoadResString(kNotWritten) + missing_lines;
    // A sensor left without its saved values (or unread) is an error; one that holds them, a warning.
    const bool left_changed = !held || !missing.empty();
    forms::MsgBox(message, left_changed ? forms::msgbox::Critical : forms::msgbox::Exclamation, forms::AppTitle());
}

void LightSensorWindow::ShowResult(int16_t Piece) {
    result_->SetForeColor(Piece == kSucceeded ? kSuccessColor : forms::color::Red);
    result_->SetCaption(gLoadResString(kResultTexts, Piece));
    result_->SetVisible(true);
}
