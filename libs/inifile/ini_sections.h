#pragma once

#include <string>

// The section names of a plug-in INI file that more than one group of queries reads.
namespace ini_sections {

inline const std::string kDeviceTemplates10 = "Device Templates 1.0";
inline const std::string kSubstitutionRules =
    "Device Template's Object Information Substitution Rules 2.0";

}  // namespace ini_sections
