#pragma once

#include <memory>

#include "framework/params/cConfiguration.h"

class frmMain;

// The light sensor's configuration set: the send times (configure mode only), the illumination
// difference for resending, and the gain multiplier and divisor, which only the calibration
// writes. The workflows are the shared ones.
class LightSensorConfiguration : public cConfiguration {
  public:
    explicit LightSensorConfiguration(std::shared_ptr<frmMain> window);

    // Declares the parameters in the order the registry reads and writes them.
    void FetchCPs() override;

  private:
    std::shared_ptr<frmMain> form_;
};
