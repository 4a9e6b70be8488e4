/*
 * Fills the host's command table for the switch. Slots 1 and 4 each get their command code, the
 * LonMark object type and the each-object-of-each-template scope, with their two texts loaded from
 * resource strings 1800/1801 and 1803/1804.
 */
#include "plugins/switch/switch_declarations.h"

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"

namespace M_PlugInSpecific_Declarations {

namespace {

constexpr int32_t kConfigure = 13;
constexpr int32_t kControl = 22;
constexpr int16_t kLonMarkObject = 28;
constexpr int16_t kEachObjectOfEachTemplate = 4;

}  // namespace

void InitCommandTable() {
    using M_PlugIn_Declarations::gudtCommands;
    using M_Resources::gLoadResString;
    gudtCommands(1) = {true, kConfigure, kLonMarkObject, kEachObjectOfEachTemplate, gLoadResString(1800, 1),
                       gLoadResString(1801, 1)};
    gudtCommands(4) = {true, kControl, kLonMarkObject, kEachObjectOfEachTemplate, gLoadResString(1803, 1),
                       gLoadResString(1804, 1)};
}

}  // namespace M_PlugInSpecific_Declarations
