#pragma once

#include <filesystem>
#include <string>

namespace profile_testing {

void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& path);
std::filesystem::path Fixture(const std::string& name);

// Sets the file's access and modification times to seconds_ago before now.
void Age(const std::filesystem::path& path, int seconds_ago);

}  // namespace profile_testing
