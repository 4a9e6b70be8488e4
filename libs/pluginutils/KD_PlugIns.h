#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "libs/pluginutils/KD_PlugIn.h"
#include "libs/pluginutils/stored_members.h"

// The catalogue's plug-in records, one per command of every installed catalogue program, in the
// order they were added.
class KD_PlugIns : public StoredMembers, public std::enable_shared_from_this<KD_PlugIns> {
public:
    KD_PlugIns() { EnterLateBoundMembers(); }

    std::shared_ptr<KD_AvtPlugIns> Parent() const { return parent_.lock(); }
    void SetParent(const std::shared_ptr<KD_AvtPlugIns>& root) { parent_ = root; }

    KD_PlugInRef Add(std::string_view PlugInName = {}, std::string_view RegisteredServer = {},
                     std::string_view PlugInFilename = {});
    // Positions from 1; 9 outside 1 .. Count.
    void Remove(int32_t Index);
    KD_PlugInRef Item(int32_t Index) const;
    // The first record of exactly that ProgID, or nullptr.
    KD_PlugInRef ItemByRegServer(std::string_view RegServer) const;
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }

    // Registers every record once, in order; False when any record answered False.
    bool RegisterAllPlugIns(bool UpdateOnly = false);

private:
    void EnterLateBoundMembers();
    size_t IndexOf(int32_t Index) const;

    std::vector<KD_PlugInRef> items_;
    std::weak_ptr<KD_AvtPlugIns> parent_;
};
