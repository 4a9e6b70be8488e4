#include "plugins/lightsensor/LightSensorMonitoring.h"

#include "framework/host/cMonitorPoint.h"

namespace {

constexpr const char* kLuxLevel = "nvoLuxLevel";
constexpr int16_t kLuxBox = 5;

}  // namespace

LightSensorMonitoring::LightSensorMonitoring(const std::shared_ptr<frmMain>& Window)
    : cOutputMonitoring(Window, {{kLuxLevel, kLuxBox}}) {
    // A calibration that reads the level of a sensor whose silence a poll has already told adds
    // no second message.
    TellFailureOncePerSwitchOn();
}

std::string LightSensorMonitoring::ReadLuxLevel() { return MonitorPoints()->GetMonitorPointByName(kLuxLevel)->Value(); }
