#pragma once

#include <memory>

#include "framework/params/cConfiguration.h"

class frmMain;

// The occupancy sensor's configuration set: its seven properties bound to the controls of the
// main window, with their ranges, titles and list items. The workflows are the shared ones.
class OccSensorConfiguration : public cConfiguration {
  public:
    explicit OccSensorConfiguration(std::shared_ptr<frmMain> window);

    // Declares the parameters in the order the registry reads and writes them.
    void FetchCPs() override;

  private:
    std::shared_ptr<frmMain> form_;
};
