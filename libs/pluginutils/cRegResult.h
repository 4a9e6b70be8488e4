#pragma once

#include <cstdint>
#include <string_view>

#include "platform/automation/dispatch.h"

// The box into which a plug-in program writes its answer to the register command: one 16-bit
// property "RegResult", set and read late-bound by name.
class cRegResult : public automation::DispatchTable {
public:
    cRegResult();
    int16_t RegResult = 0;
};

inline constexpr std::string_view kRegResultProgId = "KD_PlugInUtils.cRegResult";
inline constexpr std::string_view kRegResultClassId = "{4B8E1D20-7C3A-4E61-9F05-2A6D8B1C3E71}";
