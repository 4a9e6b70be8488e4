#pragma once

#include <memory>
#include <string>

#include "framework/window/cOutputMonitoring.h"

// The command module's Monitoring page: the room operating mode it sends (text box 2), its
// occupancy output (3) and its fan output (4), and from the fan output the fan speed level for
// the configured number of fan levels (5).
class CmdModuleMonitoring : public cOutputMonitoring {
public:
    explicit CmdModuleMonitoring(const std::shared_ptr<frmMain>& Window);

protected:
    // The fan level from the number of levels the set holds now, an edit not yet written included.
    void OutputUpdated(const std::string& MonitorPointName, const std::string& Value) override;
};
