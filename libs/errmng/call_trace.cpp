/*
 * Records calls into the twenty-slot ring and reads them back in order. The one-based index marks
 * the slot written next and, once the ring is full, also the oldest entry.
 */
#include "libs/errmng/call_trace.h"

#include <utility>

namespace errmng {

void CallTrace::Record(std::string entry) {
    slots_[static_cast<size_t>(index_ - 1)] = std::move(entry);
    // After slot 20 the next write goes to slot 1, so an index of 20 becomes 1.
    index_ = index_ == kSlots ? int16_t{1} : static_cast<int16_t>(index_ + 1);
}

std::vector<std::string> CallTrace::OldestFirst() const {
    std::vector<std::string> entries;
    auto take = [&](int16_t slot) {
        const std::string& entry = slots_[static_cast<size_t>(slot - 1)];
        if (!entry.empty()) entries.push_back(entry);
    };
    // Before the ring fills, the slots from the index onward are still empty and skipped, so only
    // slots 1 to index-1 give entries.
    for (int16_t slot = index_; slot <= kSlots; ++slot) take(slot);
    for (int16_t slot = 1; slot < index_; ++slot) take(slot);
    return entries;
}

}  // namespace errmng
