#include "platform/profile/line.h"

namespace profile {

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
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
        const size_t close = info.text.find(']');
        if (close != std::string_view::npos) {
            info.kind = LineKind::Section;
            info.name = TrimBlanks(info.text.substr(1, close - 1));
            return info;
        }
    }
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
