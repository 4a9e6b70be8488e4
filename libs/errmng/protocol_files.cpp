/*
 * Builds the paths of the manager's files and writes them. FileInFolder joins a folder and a plain
 * file name, falling back to the log folder when the folder is empty. The two writers append or
 * overwrite, and each turns a runtime error into false.
 */
#include "libs/errmng/protocol_files.h"

#include <cstdint>
#include <vector>

#include "libs/utilities/FileUtility.h"
#include "platform/files/file_io.h"
#include "platform/files/paths.h"
#include "platform/files/program_dir.h"
#include "platform/files/text_writer.h"
#include "platform/runtime/errors.h"

namespace errmng {

namespace {

bool IsPlainName(const std::string& name) {
    // "." and ".." are rejected because they name a folder, not a file inside it.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (files::IsSeparator(c) || c == '\0') return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> FileInFolder(const std::string& folder, const std::string& name) {
    // A NUL would end the path early when the file is opened, so the file would land elsewhere.
    if (!IsPlainName(name) || folder.find('\0') != std::string::npos) return std::nullopt;
    std::string base = folder;
    if (base.empty()) {
        try {
            base = files::LogDir();
        } catch (const runtime::AutomationError&) {
            return std::nullopt;  // no folder to write to: treated like any unwritable file
        }
    }
    return FileUtility().PathWithBackslash(base) + name;
}

bool AppendWithLineEnd(const std::string& path, const std::string& text) {
    try {
        // Append mode adds to an existing log, and WriteLine supplies the line end.
        files::TextWriter log(path, files::TextWriter::Mode::Append);
        log.WriteLine(text);
        log.Close();
        return true;
    } catch (const runtime::AutomationError&) {
        return false;
    }
}

bool WriteWithLineEnd(const std::string& path, const std::string& text) {
    std::string content = text + "\r\n";
    try {
        // The text and its CRLF are written as raw bytes in one call.
        files::WriteBytes(path, std::vector<uint8_t>(content.begin(), content.end()));
        return true;
    } catch (const runtime::AutomationError&) {
        return false;
    }
}

}  // namespace errmng
