#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/object.h"

// A plug-in program's entry in the registry of installed plug-ins, which the plug-in catalogue
// reads: the key HKEY_LOCAL_MACHINE\SOFTWARE\LonWorks\LCA\Plug-Ins\<ProjectName>, whose default
// value is the program's ProgID ("ProjectName.ClassName") and whose values "Name",
// "Description", "Version", "Scope", "LcaVersion" and "Manufacturer" hold the properties.
class PlugInRegistrar : public runtime::Object {
public:
    static constexpr std::string_view kPlugInsKey = "SOFTWARE\\LonWorks\\LCA\\Plug-Ins";

    std::string ProjectName, ClassName, PlugInName, LcaVersion, ManufacturerName, Description,
        ScopeText, PlugInVersion;

    // Writes (or rewrites) the entry of ProjectName; False when ProjectName or ClassName is empty
    // or cannot name a key.
    bool WriteEntry();
    // Removes the entry of ProjectName with everything below it; nothing when it is absent.
    void RemoveEntry();
};

inline constexpr std::string_view kPlugInRegistrarProgId = "TorvaUtilities.PlugInRegistrar";
inline constexpr std::string_view kPlugInRegistrarClassId = "{C3F81D56-0B29-4A7E-8E14-5B9D2A6F7C38}";

void RegisterPlugInRegistrarClass();
