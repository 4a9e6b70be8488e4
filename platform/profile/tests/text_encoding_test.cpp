#include "platform/runtime/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace runtime {
namespace {

TEST(TextEncodingTest, Utf8ValidityIsStrict) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"\xC3\x84", true},               // Ä
        {"\xE2\x82\xAC", true},           // €
        {"\xF0\x9F\x98\x80", true},       // outside the basic plane
        {std::string("a\0b", 3), true},   // NUL is a character
        {"\xC3", false},                  // cut short
        {"\xE2\x82", false},              // cut short
        {"\x80", false},                  // lone continuation byte
        {"\xC0\xAF", false},              // overlong "/"
        {"\xE0\x80\xAF", false},          // overlong "/"
        {"\xF0\x80\x80\xAF", false},      // overlong "/"
        {"\xED\xA0\x80", false},          // surrogate
        {"\xF4\x90\x80\x80", false},      // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", false},  // five-byte form
        {"\xC3\x28", false},              // second byte not a continuation
        {"Gr\xF6\337e", false},           // Windows-1252 "Größe"
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
    // Runs of ASCII are passed several bytes at a time: a sequence at any place among them,
    // across any such step, is judged the same.
    for (const Case& c : cases) {
        for (size_t before = 0; before <= 17; ++before) {
            for (const size_t after : {size_t{0}, size_t{1}, size_t{9}}) {
                const std::string text = std::string(before, 'x') + c.bytes + std::string(after, 'y');
                EXPECT_EQ(IsValidUtf8(text), c.valid) << testing::PrintToString(text);
            }
        }
    }
}

// Each well-formed sequence gives its code point; a malformed one gives nothing for its first
// byte only, so the characters after it are still read.
TEST(TextEncodingTest, NextCodePointStepsOverMalformedBytesOneAtATime) {
    const std::string text = "a\xC3\x84\xF0\x9F\x98\x80\xE2\x82\xC0\xAF\xED\xA0\x80\x80z\xC3";
    std::vector<std::optional<char32_t>> codes;
    std::vector<size_t> ends;
    for (size_t at = 0; at < text.size();) {
        codes.push_back(NextCodePoint(text, at));
        ends.push_back(at);
    }
    const std::vector<std::optional<char32_t>> expected = {
        U'a', U'\u00C4', U'\U0001F600',
        std::nullopt, std::nullopt,                // broken sequence: its lead, then its rest
        std::nullopt, std::nullopt,                // overlong form
        std::nullopt, std::nullopt, std::nullopt,  // surrogate
        std::nullopt, U'z', std::nullopt};         // lone continuation, text cut short
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(ends, (std::vector<size_t>{1, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
}

TEST(TextEncodingTest, DecodeTextKeepsUtf8AndReadsTheRestAsWindows1252) {
    EXPECT_EQ(DecodeText("\xEF\xBB\277abc"), "abc");
    EXPECT_EQ(DecodeText("Gr\xC3\xB6\xC3\237e"), "Gr\xC3\xB6\xC3\237e");
    EXPECT_EQ(DecodeText("Gr\xF6\337e \x80"), "Gr\xC3\xB6\xC3\237e \xE2\x82\xAC");
    // A byte-order mark before bytes that are not UTF-8 is dropped all the same.
    EXPECT_EQ(DecodeText("\xEF\xBB\xBF\xE4"), "\xC3\xA4");
    EXPECT_EQ(DecodeText("\x8A\x9F\x81"), "\xC5\xA0\xC5\xB8\xC2\x81");  // Š, Ÿ, undefined 0x81
}

TEST(TextEncodingTest, EveryWindows1252ByteSurvivesDecodeAndEncode) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    const std::string utf8 = DecodeWindows1252(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(EncodeWindows1252(utf8), all);
}

TEST(TextEncodingTest, EncodeWindows1252RefusesWhatTheCodePageCannotHold) {
    EXPECT_EQ(EncodeWindows1252("\xE2\x82\2545"), "\2005");
    EXPECT_FALSE(EncodeWindows1252("\xCE\xA9"));  // Ω
    EXPECT_FALSE(EncodeWindows1252("\xF0\x9F\x98\x80"));
    EXPECT_FALSE(EncodeWindows1252("\xE4"));  // not UTF-8 to begin with
}

}  // namespace
}  // namespace runtime
