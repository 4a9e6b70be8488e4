#include "platform/runtime/text_case.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/runtime/case_hash.h"

namespace runtime {
namespace {

// The comparison and the hash walk the text without a copy; they must still agree with LCase
// byte for byte, also where a Latin-1 lead byte is followed by something that is no letter.
TEST(TextCase, SameTextAndTheHashAgreeWithSmallLetters) {
    struct Case {
        std::string_view a, b;
        bool same;
    };
    const Case cases[] = {
        {"Key9", "kEY9", true},
        {"", "", true},
        {"R\xC3\x84UME", "r\xC3\xA4ume", true},        // Ä and ä
        {"\xC3\x97", "\xC3\xB7", false},               // multiplication and division signs
        {"\xC3\x9F", "\xC3\xBF", false},               // ß has no capital here
        {"\xC3" "A", "\xC3" "a", false},               // the byte after a lead is not ASCII-folded
        {"x\xC3", "X\xC3", true},                      // a lead at the end stays as it is
        {"\xC3\x84\xC3\x84", "\xC3\xA4\xC3\xA4", true},
        {"A\xC3\x84", "a\xC3\x84", true},
        {"ab", "abc", false},
        {"\xC4\x80", "\xC4\x81", false},               // outside Latin-1: no case here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        EXPECT_EQ(LCase(c.a) == LCase(c.b), c.same);
        EXPECT_EQ(SameText(c.a, c.b), c.same);
        EXPECT_EQ(SameText(c.b, c.a), c.same);
        if (c.same) {
            EXPECT_EQ(CaseFoldedHash(c.a), CaseFoldedHash(c.b));
        }
        EXPECT_EQ(CaseFoldedHash(c.a), CaseFoldedHash(LCase(c.a)));
    }
}

// Only ASCII and the Latin-1 letters change case; every other byte, and the byte after a Latin-1
// lead that is no letter, is written as it came.
TEST(TextCase, UpperAndSmallLettersChangeOnlyLetters) {
    struct Case {
        std::string_view text, upper, lower;
    };
    const Case cases[] = {
        {"Key 9-z", "KEY 9-Z", "key 9-z"},
        {"", "", ""},
        {"r\xC3\xA4UMe", "R\xC3\x84UME", "r\xC3\xA4ume"},                       // ä / Ä
        {"\xC3\x97\xC3\xB7", "\xC3\x97\xC3\xB7", "\xC3\x97\xC3\xB7"},    // × and ÷ stay
        {"\xC3\x9F\xC3\xBF", "\xC3\x9F\xC3\xBF", "\xC3\x9F\xC3\xBF"},    // ß and ÿ stay
        {"\xC3" "a\xC3" "A", "\xC3" "a\xC3" "A", "\xC3" "a\xC3" "A"},          // after a lead: not ASCII
        {"x\xC3", "X\xC3", "x\xC3"},                                              // a lead at the end
        {"\xC4\x80\xC4\x81", "\xC4\x80\xC4\x81", "\xC4\x80\xC4\x81"},    // outside Latin-1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(UCase(c.text), c.upper);
        EXPECT_EQ(LCase(c.text), c.lower);
    }
}

}  // namespace
}  // namespace runtime
