/*
 * Splits a text into views at each occurrence of a separator; each search resumes past the last
 * match, so "aaa" at "aa" gives "" and "a".
 */
#include "platform/runtime/text_split.h"

namespace runtime {

std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator) {
    if (separator.empty()) return {text};
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace runtime
