#pragma once

#include <string>

// The date of the light sensor's last successful calibration, kept in an extension record of
// the configured LonMark object so that every tool and plug-in on the network sees it.
namespace m_PlugInSpecific {

inline constexpr const char* kCalibrationRecord = "5183C07-61539_LuxSensorCalibrated";

// Stores today's date (the program language's short form) in the record. A record that cannot
// be written is passed over: the calibration itself is done by then.
void WriteCalibrationDate();

// The stored text as it stands, whatever wrote it; "not calibrated" (text 1066) when the record
// is absent, empty or cannot be read.
std::string ReadCalibrationDate();

}  // namespace m_PlugInSpecific
