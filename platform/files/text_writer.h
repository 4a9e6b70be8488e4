#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace files {

// A text file written line by line, in UTF-8, each line ended by CR LF (the line end of the
// log and protocol files that users open with other tools). Open failures raise 53, 75 or 76;
// a failed write raises 75. The file is closed with the object.
class TextWriter {
public:
    enum class Mode { Output, Append };

    // Output starts an empty file; Append adds to the end of an existing one (made when missing).
    // A symbolic link in place of the file is not followed: the open fails with 75.
    TextWriter(std::string_view path, Mode mode);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    void Write(std::string_view text);
    void WriteLine(std::string_view text = {});
    // Flushes and closes; a failure shows here rather than being lost in the destructor.
    void Close();

private:
    std::string path_;
    std::FILE* file_ = nullptr;
};

}  // namespace files
