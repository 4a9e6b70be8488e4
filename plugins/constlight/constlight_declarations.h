#pragma once

#include <cstdint>

namespace lns {
class DeviceTemplate;
}

// The constant light controller's constants, its command table and the module globals of its
// device layer.
namespace M_PlugInSpecific_Declarations {

inline constexpr const char* kProjectName = "TorvaConstLightCtrl";
inline constexpr const char* kProductName = "Constant Light Controller";
inline constexpr const char* kClassId = "{8D2E4A61-3B7C-4E95-A0F2-6C1B9D47E803}";
inline constexpr const char* kIniFileCpSection = "TORVA ConstantLightController CPs 1.0 ";
inline constexpr const char* kIniFileNvSection = "TORVA ConstantLightController NVs 1.0 ";
inline constexpr const char* kHelpSection = "TORVA ConstantLightController Help 1.0";

// The controller modes, as the CtrlMode property and its extension record hold them.
enum eKivonClCtrlMode : int32_t { CL_ONOFF = 0, CL_CONSTANT = 1 };

// True when the plug-in INI marks the device template as one whose application decides the
// controller mode: the mode is then also kept in an extension record of the LonMark object.
extern bool gblnAppDependent;

// Slot 1 only (configure, command 13, on LonMark objects): every other command is refused.
void InitCommandTable();

// Whether the program's plug-in INI marks the table of `DeviceTemplate` in the property section
// with "AppDependent=1"; a missing entry or any other number is False.
bool IsAppDependent(const lns::DeviceTemplate& DeviceTemplate);

}  // namespace M_PlugInSpecific_Declarations
