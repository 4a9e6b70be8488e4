#pragma once

// The occupancy controller's constants and its command table.
namespace M_PlugInSpecific_Declarations {

inline constexpr const char* kProjectName = "TorvaOccController";
inline constexpr const char* kProductName = "Occupancy Controller";
inline constexpr const char* kClassId = "{8E2D4A17-5B93-4C6F-A1D8-07F3C2B9E645}";
inline constexpr const char* kIniFileCpSection = "TORVA OccupancyController CPs 1.0 ";
inline constexpr const char* kIniFileNvSection = "TORVA OccupancyController NVs 1.0 ";
inline constexpr const char* kHelpSection = "TORVA OccupancyController Help 1.0";

// Slot 1 only (configure, command 13, on LonMark objects): the controller has nothing to
// monitor, calibrate or control, so every other command is refused.
void InitCommandTable();

}  // namespace M_PlugInSpecific_Declarations
