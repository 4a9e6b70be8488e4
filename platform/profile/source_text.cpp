/*
 * Cuts a file's bytes into lines that keep their own endings, so that an edited file can be
 * written back byte for byte, and gives a line as UTF-8 text on request. The encoding is chosen
 * once, for the whole file, from the bytes after any byte-order mark; Decode always copies, while
 * Text copies only for a Windows-1252 file.
 */
#include "platform/profile/source_text.h"

#include "platform/runtime/text_encoding.h"

namespace profile {

std::string SourceText::Decode(const RawLine& line) const {
    return utf8 ? std::string(line.body) : runtime::DecodeWindows1252(line.body);
}

std::string_view SourceText::Text(const RawLine& line, std::string& scratch) const {
    if (utf8) return line.body;
    scratch = runtime::DecodeWindows1252(line.body);
    return scratch;
}

SourceText SplitSource(std::string_view bytes) {
    SourceText source;
    const std::string_view content = runtime::StripUtf8Bom(bytes);
    // The byte-order mark is the prefix StripUtf8Bom removed; it is empty when there was none.
    source.bom = bytes.substr(0, bytes.size() - content.size());
    source.utf8 = runtime::IsValidUtf8(content);
    size_t start = 0;
    while (start < content.size()) {
        const size_t newline = content.find('\n', start);
        const size_t stop = newline == std::string_view::npos ? content.size() : newline + 1;
        std::string_view whole = content.substr(start, stop - start);
        size_t body_length = whole.size();
        if (body_length > 0 && whole[body_length - 1] == '\n') --body_length;
        // Only a CR right before the LF, or a final CR, joins the ending: for "x=1\r\r" the body
        // is "x=1\r" and the ending "\r".
        if (body_length > 0 && whole[body_length - 1] == '\r') --body_length;
        source.lines.push_back({whole.substr(0, body_length), whole.substr(body_length)});
        start = stop;
    }
    return source;
}

}  // namespace profile
