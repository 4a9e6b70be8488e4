#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/params/cParams.h"
#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/form.h"

// What the configuration workflows need of the plug-in's main window; the window frame gives it.
class ConfigurationWindow {
  public:
    virtual ~ConfigurationWindow() = default;
    virtual forms::Form& MainWindow() = 0;
    // The device layer's hook that sets dependent controls from the parameter values.
    virtual void SetControls() = 0;
    virtual void ShowLogger() = 0;
    // True while code fills the controls, so that their handlers stay quiet.
    virtual void SetNoEvents(bool value) = 0;
    virtual void HideNotWrittenHint() = 0;
    // Clears the button line's changes-pending state.
    virtual void ClearChangesPending() = 0;
    // The button line's changes-pending state (Apply enabled, the changed mark), kept where a
    // workflow must give it back as it was.
    struct PendingState {
        bool ApplyEnabled = false;
        bool Changed = false;
    };
    virtual PendingState ChangesPending() = 0;
    virtual void RestoreChangesPending(const PendingState& State) = 0;
    // Where the user finds each of the values in `Invalid` and each other value the window marks
    // red, as the window shows its page and label ("Page: Label"): the message that asks to
    // check the red marked values names them.
    virtual std::vector<std::string> PlacesOfValues(const std::vector<const forms::Control*>& Invalid) {
        (void)Invalid;
        return {};
    }
};

// A device's configuration set: its parameter registry and the workflows that read, write,
// check and copy the whole set. The device layer derives from it and declares its parameters
// in FetchCPs. Every workflow gives the mouse pointer, the window's enabled state and the status
// text back on every way out, errors included.
class cConfiguration : public runtime::Object {
  public:
    // The registry is made at once and works on the host's open system.
    cConfiguration(std::shared_ptr<ConfigurationWindow> window, std::string CpSection);
    ~cConfiguration() override;

    const std::shared_ptr<cParams>& Parameters() const { return params_; }
    // Whether the plug-in INI marks the current device template (key "frosaLCD" of the CP
    // section) as the panel model with the display. Asked anew at every call: the INI reader
    // keeps its own cache.
    bool IsFrosaLCD() const;
    // The same for a device layer's CP section, for callers without a configuration set.
    static bool IsFrosaLCD(const std::string& CpSection);
    virtual void FetchCPs() = 0;
    // True when every parameter was read; a failure has its red line in the log and went to
    // the error manager.
    bool ReadSettings();
    // True when the set was written to the device.
    bool WriteSettings();
    bool checkValues();
    void ReadParameters();
    bool WriteParameters();
    void WriteParametersEx();

    // The handlers of the multi-device window's events (public for the window's connections).
    void mobjMultiDevWin_Progress();
    void mobjMultiDevWin_SearchCompleted();
    // A found object the device layer cannot take as a target gets NotValidated set.
    virtual void mobjMultiDevWin_ValidateFoundObject(lns::LonMarkObject& LonMarkObject, bool& NotValidated) {
        (void)LonMarkObject;
        (void)NotValidated;
    }

  protected:
    // Sets the values a device expects in every write; runs inside the write bracket, right
    // before the parameters are written.
    virtual void BeforeWriteToLns() {}
    // Makes the multi-device window; a device layer may give its own (to handle
    // ValidateFoundObject) and tests a scripted one.
    virtual std::shared_ptr<MultiDeviceWindow> CreateMultiDeviceWindow();

    // The device layer's own steps in the workflows; each does nothing unless the layer gives it.
    // Runs first in WriteParameters (before the values are checked) and in WriteParametersEx
    // once the targets are chosen, before anything is written: fixes values and decides which
    // parameters a write sends.
    virtual void PrepareParametersForWrite() {}
    // Runs in ReadSettings after the parameters were read, under its error handling.
    virtual void SettingsRead() {}
    // Runs in WriteSettings inside the write bracket once the set was written to the device;
    // not after a write that failed, so the device keeps one consistent state.
    virtual void SettingsWritten() {}
    // Runs in WriteParametersEx for each target the set was written to.
    virtual void CopiedTo(const std::shared_ptr<lns::LonMarkObject>& Target, lns::AppDevice& Device) {
        (void)Target;
        (void)Device;
    }
    // The steps below do what the frame does alone unless the layer gives them.
    // True when a value the parameters do not check themselves (a mark the layer's rules set on
    // the window, a list without a valid choice) forbids writing.
    virtual bool DeviceValuesInvalid() { return false; }
    // Writes the set to the device inside the write bracket; a layer that changes more of the
    // device (network-variable types) wraps the set's write in one transaction with it. True
    // when the set was written.
    virtual bool WriteSetToLns();
    // Runs in WriteParametersEx once the targets are chosen, before the properties to be written
    // are listed.
    virtual void CopyStarting() {}
    // Runs for each target before the set is written to it; false keeps the set from that
    // target (the layer has said why).
    virtual bool CopyingTo(const std::shared_ptr<lns::LonMarkObject>& Target,
                           const std::shared_ptr<lns::AppDevice>& Device) {
        (void)Target;
        (void)Device;
        return true;
    }
    // Runs for each target once its write ended, written or not.
    virtual void CopyEndedFor(const std::shared_ptr<lns::LonMarkObject>& Target,
                              const std::shared_ptr<lns::AppDevice>& Device, bool Written) {
        (void)Target;
        (void)Device;
        (void)Written;
    }
    // Runs last in WriteParametersEx when targets were chosen, after the write bracket closed.
    virtual void CopyFinished() {}

    ConfigurationWindow& Window() { return *window_; }

  private:
    // One target of the copy: the layer's steps and the set's write. True when the target took
    // the set and nothing about it was logged in red.
    bool CopyToTarget(const std::shared_ptr<lns::LonMarkObject>& Target);

    std::shared_ptr<ConfigurationWindow> window_;
    std::string cp_section_;
    std::shared_ptr<cParams> params_;
    std::shared_ptr<MultiDeviceWindow> mobjMultiDevWin;
    // Monotonic time of the last repaint during a search; none before the first.
    int64_t last_refresh_ms_ = -1;
};
