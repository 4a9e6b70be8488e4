#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace files {

// A count of the files written through this library, shared by every process of the user that
// uses the same data folder: an eight-byte file, "file-changes.counter" in $TORVA_HOME, mapped
// into memory. A writer bumps it after the new content is in place; a reader that remembers
// the count it saw before it read a file knows, without asking the system, that no write of
// ours happened since while the count stays the same.
//
// When the file cannot be made or used (the data folder is unusable; the file is of another
// size, not a regular file or owned by another user) there is no count: Current() answers
// nothing and readers check the files themselves. A process that points TORVA_HOME elsewhere
// counts in the new folder's file from then on.
class ChangeCounter {
  public:
    static constexpr const char* kFileName = "file-changes.counter";

    static ChangeCounter& Instance();

    // The count now (read with acquire ordering, so that the content written before a bump is
    // seen by a reader that saw the bump); nothing when there is no shared count.
    std::optional<uint64_t> Current();

    // Counts one more write (release ordering); called after the written file is in place.
    void Bump();

    ChangeCounter(const ChangeCounter&) = delete;
    ChangeCounter& operator=(const ChangeCounter&) = delete;

  private:
    // The count of one data folder; null when that folder's file cannot be used. Never
    // unmapped, since a reader on another thread may still hold it.
    struct Mapping {
        const char* setting = nullptr;  // where the setting's text was
        std::string home;               // TORVA_HOME when it was mapped
        uint64_t* count = nullptr;
    };

    ChangeCounter() = default;

    // The mapping of the data folder in use now, made (with the file, when it is missing) on
    // first use.
    const Mapping& Now();

    std::atomic<const Mapping*> mapping_{nullptr};
};

}  // namespace files
