#include "platform/files/text_writer.h"

#include <cerrno>
#include <system_error>

#include "platform/files/file_errors.h"
#include "platform/files/paths.h"
#include "platform/runtime/errors.h"

namespace files {

TextWriter::TextWriter(std::string_view path, Mode mode) : path_(ToNativePath(path).string()) {
    file_ = std::fopen(path_.c_str(), mode == Mode::Append ? "ab" : "wb");
    if (file_ == nullptr) RaiseFileError("open", path_, LastSystemError());
}

TextWriter::~TextWriter() {
    if (file_ != nullptr) std::fclose(file_);
}

void TextWriter::Write(std::string_view text) {
    if (file_ == nullptr) {
        runtime::RaiseAbout(kPathFileAccessError, "\"" + path_ + "\" is closed");
    }
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        RaiseFileError("write", path_, LastSystemError());
    }
}

void TextWriter::WriteLine(std::string_view text) {
    Write(text);
    Write("\r\n");
}

void TextWriter::Close() {
    if (file_ == nullptr) return;
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) RaiseFileError("write", path_, LastSystemError());
}

}  // namespace files
