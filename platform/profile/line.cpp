/*
 * Sorts one INI line into blank, comment, section, entry or other; every view it hands back points
 * into the caller's line with blanks trimmed. The tests run in a fixed order: a line starting with
 * ";" is never an entry, and a "[" line without "]" falls through to the "=" test.
 */
#include "platform/profile/line.h"

namespace profile {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Plain loops: a search for "not one of a set" asks the set about every character.
std::string_view TrimBlanks(std::string_view text) {
    size_t first = 0, end = text.size();
    while (first < end && IsBlank(text[first])) ++first;
    while (end > first && IsBlank(text[end - 1])) --end;
    return text.substr(first, end - first);
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

LineInfo ClassifyLine(std::string_view line) {
    LineInfo info;
    info.text = TrimBlanks(line);
    if (info.text.empty()) return info;
    if (info.text.front() == ';') {
        info.kind = LineKind::Comment;
        return info;
    }
    if (info.text.front() == '[') {
        // Only the first "]" closes the name, so "[a]b]" names section "a".
        const size_t close = info.text.find(']');
        if (close != std::string_view::npos) {
            info.kind = LineKind::Section;
            info.name = TrimBlanks(info.text.substr(1, close - 1));
            return info;
        }
    }
    // The first "=" splits the line, so "k = a=b" gives key "k" and value "a=b".
    const size_t equals = info.text.find('=');
    if (equals == std::string_view::npos) {
        info.kind = LineKind::Other;
        return info;
    }
    info.kind = LineKind::Entry;
    info.name = TrimBlanks(info.text.substr(0, equals));
    info.value = TrimBlanks(info.text.substr(equals + 1));
    return info;
}

}  // namespace profile
