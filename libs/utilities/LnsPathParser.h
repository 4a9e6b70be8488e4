#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/object.h"

// Object paths name an object of a network on a command line, where "/" and ":" separate the
// command's keys and values. So the parts are separated by "\":
//     network\system\subsystem path\device\LonMark object
// for example  Demo\Demo\Building.Floor1\OccSensor 1\Occupancy Sensor. The subsystem path
// separates nested subsystems with "." and may start with the system's name. A path may stop
// after any part (a network alone, a network and its system, ...). A path without any "\" is
// split at "/" instead, which is how an object path arrives through an automation call.
// Names are taken as they stand (blanks kept); docs/object-paths.md describes the syntax.
class LnsPathParser : public runtime::Object {
public:
    // The five parts (empty where the path stops earlier) and the number of parts the path
    // has; an empty path has none. Parts after the fifth are counted but not returned.
    void SplitObjectPath(std::string_view path, std::string& NetworkName, std::string& SystemName,
                         std::string& SubsystemPath, std::string& DeviceName,
                         std::string& LonMarkObjectName, int16_t& Count) const;

    // The path of the parts given, the reverse of SplitObjectPath; empty trailing parts are
    // left out. A part that holds "\" cannot be written (error 5).
    std::string JoinObjectPath(std::string_view NetworkName, std::string_view SystemName,
                               std::string_view SubsystemPath, std::string_view DeviceName,
                               std::string_view LonMarkObjectName) const;
};

inline constexpr std::string_view kLnsPathParserProgId = "TorvaUtilities.LnsPathParser";
inline constexpr std::string_view kLnsPathParserClassId = "{5D0B7A41-2E8C-4F51-9B63-1C7A0E4D8F21}";

void RegisterLnsPathParserClass();
