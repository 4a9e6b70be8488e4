/*
 * Keeps the plug-in records in insertion order, each linked back to this list through a weak
 * parent. Positions are 1-based and checked by IndexOf. RegisterAllPlugIns calls each record's
 * RegisterInLns and collects a single overall answer.
 */
#include "libs/pluginutils/KD_PlugIns.h"

#include "platform/runtime/errors.h"

KD_PlugInRef KD_PlugIns::Add(std::string_view PlugInName, std::string_view RegisteredServer,
                             std::string_view PlugInFilename) {
    auto record = std::make_shared<KD_PlugIn>();
    record->PlugInName = PlugInName;
    record->RegisteredServer = RegisteredServer;
    record->PlugInFilename = PlugInFilename;
    // shared_from_this requires this list to be owned by a shared_ptr already; the record holds it
    // only weakly.
    record->SetParent(shared_from_this());
    items_.push_back(record);
    return record;
}

size_t KD_PlugIns::IndexOf(int32_t Index) const {
    // Index 1 is the first record; 0 or Count + 1 raises before any access.
    if (Index < 1 || Index > Count()) {
        throw runtime::AutomationError(runtime::err::SubscriptOutOfRange, "Subscript out of range",
                                       "KD_PlugIns");
    }
    return static_cast<size_t>(Index - 1);
}

void KD_PlugIns::Remove(int32_t Index) {
    // Later records move down one position, so indices taken before a Remove can point at a
    // different record afterwards.
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(IndexOf(Index)));
}

KD_PlugInRef KD_PlugIns::Item(int32_t Index) const { return items_[IndexOf(Index)]; }

KD_PlugInRef KD_PlugIns::ItemByRegServer(std::string_view RegServer) const {
    for (const auto& record : items_) {
        // Exact comparison, and only the first record with that server is found.
        if (record->RegisteredServer == RegServer) return record;
    }
    return nullptr;
}

bool KD_PlugIns::RegisterAllPlugIns(bool UpdateOnly) {
    bool result = true;
    // A copy, so that a record removed meanwhile is still tried once and none is tried twice.
    const auto records = items_;
    for (const auto& record : records) {
        // Continues past a failure so every record is tried; a single False makes the total False.
        if (!record->RegisterInLns(UpdateOnly)) result = false;
    }
    return result;
}
