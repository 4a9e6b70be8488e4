/*
 * Keeps per-device access counts in an in-memory map on the network database, keyed by the
 * device's row id.
 */
#include "platform/lns/device_accesses.h"

namespace lns {

DeviceAccesses AccessesOf(const AppDevice& device) {
    const auto& counted = device.Db()->accesses;
    const auto found = counted.find(device.RowId());
    return found == counted.end() ? DeviceAccesses{} : found->second;
}

void ResetAccesses(const AppDevice& device) { device.Db()->accesses.erase(device.RowId()); }

void CountAccess(NetworkDb& db, int16_t owner_class, int64_t owner_id, int64_t DeviceAccesses::*counter) {
    // operator[] creates a default entry on a device's first counted access.
    if (owner_class == class_id::AppDevice) ++(db.accesses[owner_id].*counter);
}

}  // namespace lns
