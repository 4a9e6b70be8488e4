#pragma once

#include <string_view>

#include "platform/runtime/object.h"

// A utility object that every plug-in creates at start and releases at the end without calling
// it: its creation proves that the utility library is installed and registered.
class SpareUtility : public runtime::Object {};

inline constexpr std::string_view kSpareUtilityProgId = "TorvaUtilities.SpareUtility";
inline constexpr std::string_view kSpareUtilityClassId = "{2C7E5B90-4A13-4E6F-8D21-9B0F3A6C5E47}";

void RegisterSpareUtilityClass();
