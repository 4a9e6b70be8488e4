#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace errmng {

// The last calls a program reported, kept in a fixed ring so that recording one costs no more
// than storing a text: it runs on entry to every procedure of every plug-in.
class CallTrace {
  public:
    static constexpr int16_t kSlots = 20;

    // Stores the entry in the slot written next, overwriting the oldest once the ring is full.
    void Record(std::string entry);

    // The entries oldest first, empty slots left out.
    std::vector<std::string> OldestFirst() const;

    // The slot written next (1 to 20).
    int16_t CallTraceIndex() const { return index_; }

  private:
    std::array<std::string, kSlots> slots_{};
    int16_t index_ = 1;
};

}  // namespace errmng
