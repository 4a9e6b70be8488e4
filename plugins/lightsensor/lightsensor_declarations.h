#pragma once

#include <cstdint>

// The light sensor's constants, its command table and the reference illuminance of the
// calibration page.
namespace M_PlugInSpecific_Declarations {

inline constexpr const char* kProjectName = "TorvaLightSensor";
inline constexpr const char* kProductName = "Light Sensor";
inline constexpr const char* kClassId = "{9B4E2C71-5A06-4F3D-8C19-E27A40D6B835}";
inline constexpr const char* kIniFileCpSection = "TORVA LightSensor CPs 1.0 ";
inline constexpr const char* kIniFileNvSection = "TORVA LightSensor NVs 1.0 ";
inline constexpr const char* kHelpSection = "TORVA LightSensor Help 1.0";

// The illuminance in lux the user measured at the sensor (the calibration page's reference
// box). It belongs to no parameter: never read from or written to the device as such, never
// saved to a parameter file.
extern int32_t glngReferenceLux;

// Slots 1 (configure, command 13), 2 (calibrate, 14) and 3 (monitor, 21) on LonMark objects;
// slot 4 stays empty, so control commands are refused.
void InitCommandTable();

// Back to the start state (for tests).
void Reset();

}  // namespace M_PlugInSpecific_Declarations
