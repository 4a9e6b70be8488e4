#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/window/frmMain.h"
#include "platform/runtime/errors.h"

namespace forms {
class CommandButton;
class Label;
class ProgressBar;
class TextBox;
class Timer;
}  // namespace forms

// The light sensor's share of the main window: four pages (Nv timing and the logger on the
// first tab strip, Monitoring on the second, Calibration on the third), the parameter controls
// and their handlers, the send-time switches, and the lux calibration that runs step by step on
// its timer while the window is disabled.
class LightSensorWindow : public frmMain {
public:
    void SetControls() override;

    // The calibration page's controls, as the user and the tests reach them.
    forms::TextBox& ReferenceBox() const;
    forms::TextBox& CalibrationDateBox() const;
    forms::CommandButton& CalibrateButton() const;
    forms::ProgressBar& PrgCalibLux() const;
    forms::Label& lblCalibLux() const;
    forms::Timer& tmrLuxCal() const;

    // Calibrate (only button 0 acts): starts the sequence when the device answers.
    void cmdButton_Click(int16_t Index);
    // One step of the sequence.
    void tmrLuxCal_Timer();
    int32_t CalibrationStep() const { return mlngCalStep; }

protected:
    void CreatePages() override;
    int16_t LoggerFrameIndex() const override { return 3; }
    int16_t LoggerTabKey() const override { return 3; }
    PageLayout Layout() const override { return {5400, 1, 0}; }
    void InitForCommand(int32_t Mode) override;
    bool PageMonitors(int16_t Key) const override { return Key == 1 || Key == 2; }
    void PageShown(int16_t KeyNo) override;
    // Reference "500", the calibration date, and Calibrate as the device answers.
    void PreparePages(int32_t Mode) override;

private:
    void CreateCalibrationPage();
    void ConnectHandlers();

    // The reference box (text box 3).
    void ReferenceBox_Change();
    void ReferenceBox_Validate(bool& Cancel);

    // The steps of the sequence.
    void PrepareCalibration();
    void MeasureAndWriteGains();
    void CompleteCalibration();
    // An error inside a step: the saved values go back, the window is usable again.
    void AbortCalibration(const runtime::AutomationError& Error);
    // The end of a failed run: the saved gains back (when they were taken), the failure shown,
    // the window usable again.
    void EndFailedCalibration();
    // Writes the gain pair; the first error a part raised, or nothing when both reached the device.
    std::optional<runtime::AutomationError> WriteGains(int32_t Multiplier, int32_t Divisor);
    // Writes MinDeltaLevel's saved value back, unlocked and unchanged.
    void RestoreMinDeltaLevel();
    void ShowResult(int16_t Piece);
    // Why the run fails, in the user's words; the first cause stands.
    void FailBecause(const std::string& Why);
    // A write the device did not take: silence or a refusal of the named property.
    void FailBecause(const runtime::AutomationError& Error, const std::string& Name);
    // A step's writes that the network database did not keep.
    void FailBecauseNotKept();
    // A saved value that may not have gone back to the device (named once), with the error of
    // its write when the device refused it.
    void NotWrittenBack(const std::string& Name, const std::string& Saved,
                        const std::optional<runtime::AutomationError>& Error = std::nullopt);
    // At the end of a run that failed, or that left a saved value behind: why, what the sensor
    // holds as read from it now, and what did not reach it, in the log and in a message.
    void TellWhatTheSensorHolds(bool Failed);

    std::shared_ptr<forms::ProgressBar> progress_;
    std::shared_ptr<forms::Label> result_;
    std::shared_ptr<forms::Timer> timer_;

    // The calibration's state: the step (0 to 11) and the values before the run.
    int32_t mlngCalStep = 0;
    int32_t mlngSavedGainMul = 0;
    int32_t mlngSavedGainDiv = 0;
    float msngSavedMinDeltaLevel = 0;
    // The saved values belong to the run under way (taken by its first step).
    bool saved_ = false;
    bool in_tick_ = false;
    // Why the run under way fails (empty while nothing failed), and the saved values that the
    // device did not take back, by property name, each with its line for the user.
    std::string failure_;
    struct NotWritten {
        std::string Name, Saved, Line;
    };
    std::vector<NotWritten> not_written_;
};
