/*
 * Small file helpers for the profile tests: raw byte reads and writes with no text conversion, the
 * path of a sample file, and moving a file's times into the past. The read, write and time helpers
 * throw std::runtime_error on failure, so a broken setup stops a test instead of letting it pass
 * unnoticed.
 */
#include "platform/profile/tests/test_files.h"

#include "platform/testing/temp_home.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace profile_testing {

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps CR LF and non-UTF-8 bytes exactly as given, and trunc drops any earlier
    // content.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // The stream is checked after writing, so a failure either to open or to write throws.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    // Reads to the end in one pass; an empty file gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path Fixture(const std::string& name) {
    // Beside this source file, wherever the test runs from.
    return testing_support::SourceDir() / "data" / name;
}

void Age(const std::filesystem::path& path, int seconds_ago) {
    timespec times[2]{};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    // Access and modification time come from a single reading of the clock, moved back by the same
    // amount; 3600 gives one hour before now.
    times[0].tv_sec -= seconds_ago;
    times[1] = times[0];
    // Flag 0 follows a symbolic link, so the target's times are the ones that change.
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        throw std::runtime_error("utimensat failed");
}

}  // namespace profile_testing
