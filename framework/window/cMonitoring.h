#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/host/cMonitorPoints.h"

class frmMain;

// A device layer's monitoring: one collection of monitor points, bound to the program's object
// server when the object is made and released with it, whose two events arrive in the device
// layer's handlers. The device layer derives from it, declares its points in FetchNVs and
// switches its page in SetMonitoring; the program's monitoring hooks reach it through
// M_PlugIn_Declarations::gobjMonitoring.
class cMonitoring {
public:
    // `Window` is the main window whose page shows the values; it may end before the monitoring.
    explicit cMonitoring(const std::shared_ptr<frmMain>& Window);
    virtual ~cMonitoring();
    cMonitoring(const cMonitoring&) = delete;
    cMonitoring& operator=(const cMonitoring&) = delete;

    const std::shared_ptr<cMonitorPoints>& MonitorPoints() const { return mobjMonitorPoints; }
    // Declares the device layer's monitor points, the first time only.
    virtual void FetchNVs() = 0;
    virtual void SetMonitoring(bool Activate) = 0;

protected:
    virtual void mobjMonitorPoints_NvUpdate(const std::string& MonitorPointName, const std::string& Value) = 0;
    virtual void mobjMonitorPoints_CommunicationFailed(cMonitorPoint& MonitorPoint) = 0;

    // The main window; a window that has gone raises 91, which the callers' error rules absorb.
    frmMain& Window() const;
    // Text box `Index` of the monitoring page live (enabled, on the window background) or idle
    // (disabled, on the button face, empty).
    void ShowMonitorBox(int16_t Index, bool Live) const;
    // Tells the user that the device did not answer (text 1528).
    static void ShowCommunicationFailed();

private:
    std::shared_ptr<cMonitorPoints> mobjMonitorPoints;
    std::weak_ptr<frmMain> window_;
};
