#pragma once

// The room climate command module's constants and its command table.
namespace M_PlugInSpecific_Declarations {

inline constexpr const char* kProjectName = "TorvaQmxCmdModuleIR";
inline constexpr const char* kProductName = "Qmx Command Module";
inline constexpr const char* kClassId = "{8E2D4C71-35A9-4F0B-9C66-1D7B3E5A0F42}";
inline constexpr const char* kIniFileCpSection = "TORVA QmxCommandModuleIR CPs 1.0 ";
inline constexpr const char* kIniFileNvSection = "TORVA QmxCommandModuleIR NVs 1.0 ";
inline constexpr const char* kHelpSection = "TORVA QmxCommandModuleIR Help 1.0";

// Slots 1 (configure, command 13) and 3 (monitor, command 21) on LonMark objects; slots 2 and 4
// stay empty, so calibrate and control commands are refused.
void InitCommandTable();

}  // namespace M_PlugInSpecific_Declarations
