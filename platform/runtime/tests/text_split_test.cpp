/*
 * Checks SplitText against a table of texts and separators, comparing the pieces as owned strings
 * so a mismatch prints readable values.
 */
#include "platform/runtime/text_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace runtime {
namespace {

// Copies each view into a std::string, so EXPECT_EQ compares the pieces and prints them by
// content.
std::vector<std::string> Pieces(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    for (auto piece : SplitText(text, separator)) out.emplace_back(piece);
    return out;
}

TEST(SplitText, KeepsEveryPieceBetweenSeparators) {
    struct Case {
        std::string_view text, separator;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a.b.c", ".", {"a", "b", "c"}},
        {"", ".", {""}},
        {".a..b.", ".", {"", "a", "", "b", ""}},
        {"no separator", ".", {"no separator"}},
        {"a, b,,c", ", ", {"a", "b,,c"}},   // a separator of several characters
        {"aaa", "aa", {"", "a"}},           // occurrences do not overlap
        {"a.b", "", {"a.b"}},               // an empty separator never splits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pieces(c.text, c.separator), c.pieces) << c.text << " at " << c.separator;
    }
}

}  // namespace
}  // namespace runtime
