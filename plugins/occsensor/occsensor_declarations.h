#pragma once

// The occupancy sensor's constants and its command table.
namespace M_PlugInSpecific_Declarations {

inline constexpr const char* kProjectName = "TorvaOccSensor";
inline constexpr const char* kProductName = "Occupancy Sensor";
inline constexpr const char* kClassId = "{3C1F7B52-8E04-4A9D-B6E1-52D0A7C94F18}";
inline constexpr const char* kIniFileCpSection = "TORVA OccupancySensor CPs 1.0 ";
inline constexpr const char* kIniFileNvSection = "TORVA OccupancySensor NVs 1.0 ";
inline constexpr const char* kHelpSection = "TORVA OccupancySensor Help 1.0";

// Slots 1 (configure, command 13) and 3 (monitor, command 21) on LonMark objects; slots 2 and 4
// stay empty, so calibrate and control commands are refused.
void InitCommandTable();

}  // namespace M_PlugInSpecific_Declarations
