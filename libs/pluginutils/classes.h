#pragma once

#include <string_view>

inline constexpr std::string_view kAvtPlugInsProgId = "KD_PlugInUtils.KD_AvtPlugIns";
inline constexpr std::string_view kAvtPlugInsClassId = "{4B8E1D20-7C3A-4E61-9F05-2A6D8B1C3E70}";

// Enters the library's creatable classes (KD_AvtPlugIns, cRegResult) in the automation class
// table; may be called any number of times.
void RegisterPlugInUtilsClasses();
