#pragma once

#include <cstdint>
#include <memory>

#include "framework/params/cConfiguration.h"

class ConstLightWindow;

// The constant light controller's configuration set: its 21 parameters bound to the main
// window's controls, the controller mode kept also in an extension record of the LonMark object
// for templates whose application decides the mode, and the preparation before every write that
// fixes three property bytes, keeps each threshold above its setpoint and decides by mode and
// groups which properties are written. The workflows are the shared ones.
class ConstLightConfiguration : public cConfiguration {
  public:
    explicit ConstLightConfiguration(std::shared_ptr<ConstLightWindow> window);

    // Declares the parameters in the order the registry reads and writes them.
    void FetchCPs() override;
    // Which parameters a write sends, by controller mode and number of groups: what the
    // combination does not use is neither written nor judged.
    static void SelectParametersToWrite(cParams& parameters);

  protected:
    void PrepareParametersForWrite() override;
    // An application-dependent template shows the mode of the record, not of the property.
    void SettingsRead() override;
    void SettingsWritten() override;
    // The record goes to each target whose own template is application-dependent.
    void CopiedTo(const std::shared_ptr<lns::LonMarkObject>& Target, lns::AppDevice& Device) override;

  private:
    // The mode stored in the configured object's record; 0 when there is none or it cannot be
    // read as a mode.
    int32_t ReadCtrlModeExtension() const;
    void WriteCtrlModeExtension(int32_t Mode, const std::shared_ptr<lns::LonMarkObject>& LonmarkObject) const;
    // Each threshold of a switched group above its setpoint, as "reset automatic" and its
    // options say.
    void LiftThresholdsForWrite() const;

    std::shared_ptr<ConstLightWindow> form_;
};
