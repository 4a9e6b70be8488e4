#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/collection.h"
#include "platform/runtime/object.h"

// The targets of one direct registration: device templates by program id, each with the indices
// of the LonMark objects to register at. Only the library uses them.
class KD_PlugInLonmarkObject : public runtime::Object {
public:
    int16_t RegIndex = 0;
};

class KD_PlugInLonmarkObjects : public runtime::Object {
public:
    std::shared_ptr<KD_PlugInLonmarkObject> Add(int16_t RegIndex);
    // Positions from 1; 9 outside 1 .. Count.
    std::shared_ptr<KD_PlugInLonmarkObject> Item(int32_t Index) const;
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }

private:
    std::vector<std::shared_ptr<KD_PlugInLonmarkObject>> items_;
};

class KD_PlugInDeviceTemplate : public runtime::Object {
public:
    std::string ProgramId;
    std::shared_ptr<KD_PlugInLonmarkObjects> LonmarkObjects = std::make_shared<KD_PlugInLonmarkObjects>();
};

// Each template under the key "KEY:" and its program id, so a program id is there once: adding it
// again raises 457.
class KD_PlugInDeviceTemplates : public runtime::Object {
public:
    // A new template, or nullptr when the program id is not 16 characters long.
    std::shared_ptr<KD_PlugInDeviceTemplate> Add(std::string_view ProgramId);
    void RemoveByProgramId(std::string_view ProgramId);
    // Positions from 1; 9 outside 1 .. Count.
    std::shared_ptr<KD_PlugInDeviceTemplate> Item(int32_t Index) const;
    // 5 when there is none.
    std::shared_ptr<KD_PlugInDeviceTemplate> ItemByProgramId(std::string_view ProgramId) const;
    bool ContainsProgramId(std::string_view ProgramId) const { return items_.Contains(KeyOf(ProgramId)); }
    int32_t Count() const { return items_.Count(); }

private:
    static std::string KeyOf(std::string_view ProgramId) { return "KEY:" + std::string(ProgramId); }
    static std::shared_ptr<KD_PlugInDeviceTemplate> TemplateOf(const runtime::Variant& item);

    runtime::Collection items_;
};
