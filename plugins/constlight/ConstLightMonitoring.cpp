/*
 * Forwards each monitoring on/off request to the monitor points, to which FetchNVs adds none.
 */
#include "plugins/constlight/ConstLightMonitoring.h"

#include "framework/host/cMonitorPoints.h"

void ConstLightMonitoring::SetMonitoring(bool Activate) {
    if (Activate) {
        MonitorPoints()->ActivateMonitoring();
    } else {
        MonitorPoints()->DeactivateMonitoring();
    }
}
