#pragma once

#include <string_view>

inline constexpr std::string_view kAvtPlugInsProgId = "KD_PlugInUtils.KD_AvtPlugIns";
inline constexpr std::string_view kAvtPlugInsClassId = "{4B8E1D20-7C3A-4E61-9F05-2A6D8B1C3E70}";

inline constexpr std::string_view kRxtSupportProgId = "KD_PlugInUtils.cRxtSupport";
inline constexpr std::string_view kRxtSupportClassId = "{4B8E1D20-7C3A-4E61-9F05-2A6D8B1C3E72}";

// Enters the library's creatable classes (KD_AvtPlugIns, cRegResult, and the switch's global
// object) in the automation class table; may be called any number of times. The catalogue's
// lists and records are reached from the root only.
void RegisterPlugInUtilsClasses();
