#pragma once

// The switch's constants and its command table.
namespace M_PlugInSpecific_Declarations {

inline constexpr const char* kProjectName = "TorvaSwitch";
inline constexpr const char* kProductName = "Switch Sensor";
inline constexpr const char* kClassId = "{6B0E2F4A-93C1-4D57-A8E2-1F7C35B9D064}";
inline constexpr const char* kIniFileCpSection = "TORVA Switch CPs 1.0 ";
inline constexpr const char* kIniFileNvSection = "TORVA Switch NVs 1.0 ";
inline constexpr const char* kHelpSection = "TORVA Switch Help 1.0";

// Slots 1 (configure, command 13) and 4 (control, command 22) on LonMark objects; slots 2 and 3
// stay empty, so calibrate and monitor commands are refused.
void InitCommandTable();

}  // namespace M_PlugInSpecific_Declarations
