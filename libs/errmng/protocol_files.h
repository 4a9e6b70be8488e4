#pragma once

#include <optional>
#include <string>

namespace errmng {

// The path of the file `name` inside the application folder `folder` ("\" or "/" separators,
// with or without a trailing one): the folder, one separator, the name. An empty folder means
// the program's log folder. A name that is empty or would leave the folder ("a/b", ".."), a
// folder holding a NUL, or a log folder that cannot be made gives nothing: these files are
// written where the program keeps them and nowhere else.
std::optional<std::string> FileInFolder(const std::string& folder, const std::string& name);

// Appends the text and a line end to the file; false when it cannot be written.
bool AppendWithLineEnd(const std::string& path, const std::string& text);

// Creates or overwrites the file with the text and a line end; false when it cannot be written,
// in which case a file that was there before is left as it was.
bool WriteWithLineEnd(const std::string& path, const std::string& text);

}  // namespace errmng
