#include "platform/files/text_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/files/change_counter.h"
#include "platform/files/file_errors.h"
#include "platform/files/paths.h"
#include "platform/runtime/errors.h"

namespace files {

TextWriter::TextWriter(std::string_view path, Mode mode) : path_(ToNativePath(path).string()) {
    // Logs are written in folders others may write too: a symbolic link planted in place of the
    // file must not send the text into a file of its choosing, so no link is followed.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC |
                      (mode == Mode::Append ? O_APPEND : O_TRUNC);
    const int fd = ::open(path_.c_str(), flags, 0666);
    if (fd < 0) RaiseFileError("open", path_, LastSystemError());
    file_ = ::fdopen(fd, mode == Mode::Append ? "ab" : "wb");
    if (file_ == nullptr) {
        const std::error_code reason = LastSystemError();
        ::close(fd);
        RaiseFileError("open", path_, reason);
    }
}

TextWriter::~TextWriter() {
    if (file_ != nullptr) {
        std::fclose(file_);
        ChangeCounter::Instance().Bump();
    }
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
    const bool closed = std::fclose(file) == 0;
    // Whatever reached the file is there now, for readers in every process to see.
    ChangeCounter::Instance().Bump();
    if (!closed) RaiseFileError("write", path_, LastSystemError());
}

}  // namespace files
