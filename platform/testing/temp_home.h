#pragma once

#include <filesystem>

namespace testing_support {

// A fresh folder that is removed again with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Folder of the test's source (for fixtures in tests/data), set by the build.
std::filesystem::path SourceDir();

}  // namespace testing_support
