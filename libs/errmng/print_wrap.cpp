/*
 * Breaks a protocol into printer lines. It splits the text at CRLF and cuts each line into words
 * that keep their trailing space. It then fills printer lines word by word up to 73 columns,
 * counted in UTF-8 characters rather than bytes.
 */
#include "libs/errmng/print_wrap.h"

#include <cstddef>
#include <string_view>

#include "platform/forms/utf8.h"

namespace errmng {

namespace {

constexpr size_t kLineWidth = 73;
constexpr size_t kContinuationIndent = 20;

// Printer columns are characters, not bytes.
size_t Columns(std::string_view text) {
    return static_cast<size_t>(forms::utf8::Length(text));
}

// A word ends with its space; a space that follows a space is a word of its own, so indents
// survive the wrap.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ') {
            words.push_back(line.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < line.size()) words.push_back(line.substr(start));
    return words;
}

void WrapLine(std::string line, std::vector<std::string>& printed) {
    // The added space ends the last word like all the others, so every word carries one trailing
    // space that counts toward the width.
    line += ' ';
    std::string buffer;
    size_t counter = 0;
    for (std::string_view word : Words(line)) {
        size_t width = Columns(word);
        // The counter covers only the words on the current printer line, not the indent. For
        // example, with 70 columns used, a 5-column word starts a new line whose counter is then
        // 5.
        if (counter + width > kLineWidth) {
            // An empty buffer means the very first word is already too wide; it is placed as is
            // instead of after an empty line.
            if (!buffer.empty()) {
                printed.push_back(buffer);
                buffer.assign(kContinuationIndent, ' ');
            }
            counter = width;
        } else {
            counter += width;
        }
        buffer += word;
    }
    if (!buffer.empty()) printed.push_back(buffer);
}

}  // namespace

std::vector<std::string> WrapForPrinter(const std::string& protocol) {
    std::vector<std::string> printed;
    std::string_view rest = protocol;
    while (true) {
        size_t end = rest.find("\r\n");
        std::string_view line = rest.substr(0, end);
        // Empty lines, including the one after a trailing CRLF, add no printer line.
        if (!line.empty()) WrapLine(std::string(line), printed);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
    return printed;
}

}  // namespace errmng
