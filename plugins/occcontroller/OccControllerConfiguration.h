#pragma once

#include <memory>

#include "framework/params/cConfiguration.h"

class frmMain;
class cParamComboBox;
class cParam1Byte;

// The occupancy controller's configuration set: its seventeen parameters bound to the controls
// of the main window, the panel type read once at start, the button-map and LED lists of the
// push-button panel, and the values every write sends. The workflows are the shared ones.
class OccControllerConfiguration : public cConfiguration {
  public:
    explicit OccControllerConfiguration(std::shared_ptr<frmMain> window);

    // Declares the parameters in the order the registry reads and writes them.
    void FetchCPs() override;

  protected:
    // The device takes the switch-on value only with its state byte set.
    void BeforeWriteToLns() override;

  private:
    // The log-on list: with a panel, its push-button variants replace the knob's.
    void FillLogOnList(cParamComboBox& parameter, bool HasPanel) const;
    // The button-map list of one panel button, from the two group sizes of the panel type.
    void FillButtonMapList(cParamComboBox& parameter, int32_t FirstGroup, int32_t SecondGroup) const;
    static void FillLedList(cParamComboBox& parameter);

    std::shared_ptr<frmMain> form_;
    std::shared_ptr<cParam1Byte> prime_state_;
};
