#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/object.h"

class KD_AvtPlugIns;
class KD_PlugIns;

// One command of one catalogued plug-in program, with what it takes to register that command in
// the open network.
class KD_PlugIn : public runtime::Object {
public:
    std::shared_ptr<KD_PlugIns> Parent() const { return parent_.lock(); }

    std::string PlugInName, PlugInRegName, PlugInFilename, PlugInIniFileName, RegisteredServer;
    std::string CommandId, ComponentClassId, ManufacturerId, Scope, Description, Version;
    std::string SupportedProgIds;
    bool Default = false;
    int16_t RegResult = 0;

    // Inside the library.
    void SetParent(const std::shared_ptr<KD_PlugIns>& parent) { parent_ = parent; }

private:
    std::weak_ptr<KD_PlugIns> parent_;
};

using KD_PlugInRef = std::shared_ptr<KD_PlugIn>;
