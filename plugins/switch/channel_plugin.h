#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class VQ_IniFil;

// What the controller module and the radio receiver share to start the plug-in of a channel:
// the profile's "PlugIn" entry, and the start condition's reads of the open switch session.
// A read that finds nothing (no monitoring, no point, no variable, no property) gives nothing,
// which makes a condition False.
namespace channel_plugin {

// The type id of the variable of the monitor point `Name`.
std::optional<int16_t> PointType(const std::string& Name);
// Whether the monitor point `Name` exists and has its variable.
bool PointAvailable(const std::string& Name);
// The one-byte number of the current LonMark object's property `Cp`.
std::optional<int64_t> ObjectCpByte(const char* Cp);
// The value of the set's one-byte parameter `Name`.
std::optional<int32_t> Parameter1Byte(const std::string& Name);

// Starts the plug-in that the profile `FptIndex` of `Table` names under "PlugIn", when it
// names one and `Allowed` answers True.
bool Start(VQ_IniFil& Table, int32_t FptIndex, const std::function<bool()>& Allowed);

}  // namespace channel_plugin
