#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/store.h"

// Helpers for tests of the stores: a busy timeout short enough for a test to wait it out, and a
// file's bytes, to show that a refused file was left as it was.
namespace store_testing {

class ShortBusyTimeout {
  public:
    ShortBusyTimeout() : saved_(store::BusyTimeout()) {
        store::SetBusyTimeout(std::chrono::milliseconds(100));
    }
    ~ShortBusyTimeout() { store::SetBusyTimeout(saved_); }
    ShortBusyTimeout(const ShortBusyTimeout&) = delete;
    ShortBusyTimeout& operator=(const ShortBusyTimeout&) = delete;

  private:
    std::chrono::milliseconds saved_;
};

inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace store_testing
