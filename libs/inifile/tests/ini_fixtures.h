#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "libs/inifile/vq_inifil.h"
#include "platform/runtime/errors.h"
#include "platform/testing/temp_home.h"

namespace ini_fixtures {

// A fixture of tests/data, by its path relative to that folder.
inline std::string DataPath(const std::string& name) {
    return (std::filesystem::path(INIFILE_TEST_DATA) / name).string();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A copy of a fixture in a temporary folder, for tests that change the file.
inline std::string CopyFixture(const testing_support::TempDir& dir, const std::string& name) {
    const auto target = dir.path() / std::filesystem::path(name).filename();
    std::filesystem::copy_file(DataPath(name), target);
    return target.string();
}

inline std::unique_ptr<VQ_IniFil> ReaderOf(const std::string& path) {
    auto reader = std::make_unique<VQ_IniFil>();
    reader->IniFilename(path);
    return reader;
}

// The number of the automation error that f raises; 0 when it raises none.
template <class F>
int32_t ErrorNumberOf(F&& f) {
    try {
        f();
    } catch (const runtime::AutomationError& e) {
        return e.Number;
    }
    return 0;
}

}  // namespace ini_fixtures
