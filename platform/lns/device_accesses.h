#pragma once

#include <cstdint>

#include "platform/lns/device.h"

namespace lns {

// The device transactions of this process, counted per device: on a real channel every read or
// write of a property's or variable's value is a transaction on a slow line, so tests hold a
// workflow to what it costs the line. Every ask counts, one the device refuses or leaves
// unanswered too; a read of an element or a field, or of a property inside a read set, is one
// read. The objects of templates have no device to ask and count nothing. Nothing of it is in
// the database: another process keeps its own count.
DeviceAccesses AccessesOf(const AppDevice& device);
void ResetAccesses(const AppDevice& device);

// Counts one access of a value of an object of that owner in `counter`; only a device counts.
void CountAccess(NetworkDb& db, int16_t owner_class, int64_t owner_id, int64_t DeviceAccesses::*counter);

}  // namespace lns
