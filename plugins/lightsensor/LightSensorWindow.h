#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/window/frmMain.h"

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
    void AbortCalibration();
    // The end of a failed run: the saved gains back (when they were taken), the failure shown,
    // the window usable again.
    void EndFailedCalibration();
    // Writes the gain pair and answers whether both reached the device.
    bool WriteGains(int32_t Multiplier, int32_t Divisor);
    // Writes MinDeltaLevel's saved value back, unlocked and unchanged.
    void RestoreMinDeltaLevel();
    void ShowResult(int16_t Piece);
    // A saved value the device did not take back: a red log line now, and a place in the
    // message that closes the run.
    void ReportNotWrittenBack(const std::string& Name, const std::string& Held, const std::string& Saved);
    // At the end of a run, the message that names what the sensor holds and what it did not
    // take back; nothing when everything went back.
    void TellNotWrittenBack();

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
    // What the sensor holds as far as the run knows: the saved values until the calibration's
    // own settings reach it.
    int32_t held_gain_mul_ = 0;
    int32_t held_gain_div_ = 0;
    float held_min_delta_level_ = 0;
    struct NotWrittenBack {
        std::string Name, Held, Saved;
    };
    std::vector<NotWrittenBack> not_written_back_;
};
