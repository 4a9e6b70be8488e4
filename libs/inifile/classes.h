#pragma once

// The library's creatable classes in the automation class table: "VQ_IniFile.VQ_IniFil",
// "VQ_IniFile.VQ_IniFilEx" and "VQ_IniFile.cIniFileServer". May be called any number of times.
#include <string_view>

inline constexpr std::string_view kVQIniFilProgId = "VQ_IniFile.VQ_IniFil";
inline constexpr std::string_view kVQIniFilClassId = "{EAAA730F-652E-11D3-9E05-00105A68D535}";

void RegisterVQIniFileClasses();
