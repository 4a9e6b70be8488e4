#pragma once

#include <cstdlib>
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

// Folder of the test's source (for fixtures in tests/data): ctest sets it in the environment, and
// the build compiles it into each test program so that a program run by hand finds its data too.
inline std::filesystem::path SourceDir() {
    if (const char* dir = std::getenv("TORVA_TEST_SOURCE_DIR")) return dir;
#ifdef TORVA_TEST_SOURCE_DIR_DEFAULT
    return TORVA_TEST_SOURCE_DIR_DEFAULT;
#else
    return std::filesystem::current_path();
#endif
}

}  // namespace testing_support
