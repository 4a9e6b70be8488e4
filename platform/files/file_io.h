#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/clock.h"

namespace files {

// Every path here may use "\" or "/". Failures raise runtime::AutomationError: 53 for a missing
// file, 76 for a missing folder, 75 for any other refusal, each with the path in its text.

// True when a file (not a folder) is at the path; never raises.
bool Exists(std::string_view path);

// The local date and time of the file's last change.
runtime::DateTime LastModified(std::string_view path);

std::vector<uint8_t> ReadBytes(std::string_view path);

// Replaces the file's content as one step (see ReplaceFileContent): a reader never sees half a
// file, a failed write leaves the old one, and an existing file keeps its permissions.
void WriteBytes(std::string_view path, const std::vector<uint8_t>& bytes);

// Removes the file; 53 when there is none.
void Delete(std::string_view path);

}  // namespace files
