#include "plugins/lightsensor/lightsensor_declarations.h"

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"

namespace M_PlugInSpecific_Declarations {

int32_t glngReferenceLux = 0;

namespace {

constexpr int32_t kConfigure = 13;
constexpr int32_t kCalibrate = 14;
constexpr int32_t kMonitor = 21;
constexpr int16_t kLonMarkObject = 28;
constexpr int16_t kEachObjectOfEachTemplate = 4;

}  // namespace

void InitCommandTable() {
    using M_PlugIn_Declarations::gudtCommands;
    using M_Resources::gLoadResString;
    gudtCommands(1) = {true, kConfigure, kLonMarkObject, kEachObjectOfEachTemplate, gLoadResString(1800, 1),
                       gLoadResString(1801, 1)};
    gudtCommands(2) = {true, kCalibrate, kLonMarkObject, kEachObjectOfEachTemplate, gLoadResString(1803, 1),
                       gLoadResString(1804, 1)};
    gudtCommands(3) = {true, kMonitor, kLonMarkObject, kEachObjectOfEachTemplate, gLoadResString(1805, 1),
                       gLoadResString(1806, 1)};
}

void Reset() { glngReferenceLux = 0; }

}  // namespace M_PlugInSpecific_Declarations
