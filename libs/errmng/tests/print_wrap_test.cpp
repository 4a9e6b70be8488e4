/*
 * Checks WrapForPrinter, which breaks a protocol into printer lines of up to 72 characters between
 * words, ends each line with a space, indents continuation lines by 20 spaces, drops empty lines
 * and counts characters rather than bytes.
 */
#include "libs/errmng/print_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using errmng::WrapForPrinter;
using Lines = std::vector<std::string>;

// Builds count words of length letters, each word one letter from a onward, joined by single
// spaces: count × length + count − 1 characters.
std::string Words(int count, int length) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += std::string(static_cast<size_t>(length), static_cast<char>('a' + i % 26));
    }
    return text;
}

TEST(PrintWrap, BreaksLinesBetweenWords) {
    // 8 × 8 + 7 = 71, and the x joins the last word to make 72; 7 × 8 + 6 = 62, plus a space and
    // ten z's, makes 73.
    const std::string seventy_two = Words(8, 8) + "x";
    ASSERT_EQ(seventy_two.size(), 72u);
    const std::string seventy_three = Words(7, 8) + " " + std::string(10, 'z');
    ASSERT_EQ(seventy_three.size(), 73u);
    const std::string long_word(80, 'w');
    const std::string indent(20, ' ');

    struct Case {
        std::string name;
        std::string protocol;
        Lines printed;
    };
    const Case cases[] = {
        {"72 characters fit", seventy_two, {seventy_two + " "}},
        {"73 characters move the last word",
         seventy_three,
         {Words(7, 8) + " ", indent + std::string(10, 'z') + " "}},
        {"one word longer than a line", long_word, {long_word + " "}},
        {"a long word after text starts a line of its own",
         "ab " + long_word,
         {"ab ", indent + long_word + " "}},
        {"empty lines print nothing", "one\r\n\r\ntwo", {"one ", "two "}},
        {"empty protocol", "", {}},
        {"indent counts as words", "          x\ty", {"          x\ty "}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapForPrinter(c.protocol), c.printed) << c.name;
}

// Continuation lines do not count their indent, so a long line keeps 73 columns of text per line.
TEST(PrintWrap, ContinuationIndentIsNotCounted) {
    // 20 × 8 + 19 = 179 characters; 8 words of 9 columns fill 72, so the lines hold 8, 8 and 4
    // words.
    const std::string protocol = Words(20, 8);  // 20 words of 9 columns with their spaces
    Lines printed = WrapForPrinter(protocol);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0], Words(8, 8) + " ");
    EXPECT_EQ(printed[1].substr(0, 20), std::string(20, ' '));
    EXPECT_EQ(printed[1].size(), 20u + 8u * 9u);
    EXPECT_EQ(printed[2].size(), 20u + 4u * 9u);
}

TEST(PrintWrap, CountsCharactersNotBytes) {
    // 72 characters in 81 bytes: one printer line.
    const std::string umlauts = Words(7, 8) + " üüüüüüüüü";
    // Each ü takes two bytes, so counting bytes would push the last word onto a second line.
    EXPECT_EQ(WrapForPrinter(umlauts), Lines{umlauts + " "});
}

}  // namespace
