#pragma once

#include <memory>

#include "framework/params/cConfiguration.h"

class frmMain;

// The command module's configuration set: in the configure mode the occupancy commands, the
// heartbeat, the "occupied" time and the number of fan levels; in the monitor mode only the
// number of fan levels, which the fan-level display needs. The workflows are the shared ones.
class CmdModuleConfiguration : public cConfiguration {
public:
    CmdModuleConfiguration(std::shared_ptr<frmMain> window, int32_t Mode);

    // Declares the parameters in the order the registry reads and writes them.
    void FetchCPs() override;

private:
    std::shared_ptr<frmMain> form_;
    int32_t mode_;
};
