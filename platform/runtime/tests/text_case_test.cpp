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

}  // namespace
}  // namespace runtime
