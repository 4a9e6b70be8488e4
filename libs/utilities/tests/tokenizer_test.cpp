/*
 * Tests the StringTokenizer helpers: picking the n-th piece of a split text from the start or the
 * end, and filling %n placeholders. It also covers converting numbers and texts to and from
 * tab-separated lists of byte values, and normalizing typed decimal numbers. A single const
 * tokenizer serves every test, and table rows pair each call with its expected text so a failure
 * names its row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libs/utilities/StringTokenizer.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "platform/testing/error_of.h"

namespace {

// Shared by all tests; only const members are called on it.
const StringTokenizer tokenizer;

// One table row: a label for failure messages, the call to run and its expected result, with
// numbers turned into text by std::to_string.
struct Case {
    const char* what;
    std::function<std::string()> run;
    std::string expected;
};

// Pieces count from 1 and keep their blanks. Index 0, a negative index or one past the end gives
// empty text, empty pieces count, an empty separator never splits, and a separator may span two
// bytes; GetTokenFromEnd counts the same way from the last piece.
TEST(StringTokenizer, Operations) {
    // FormatRawBytes writes the most significant byte first, so 300 = 1 * 256 + 44 gives "1\t44",
    // and signed -32768 in 2 bytes is 0x8000, "128\t0". RawBytesToNumber reads the first n bytes
    // and counts missing ones as 0, so "1" read as 2 bytes is 256. TextToRawBytes gives each
    // character's code from 0 to 255 and writes 63 for higher codes or invalid bytes; it cuts or
    // pads with the fill to the count, where 0 means every character.
    const Case cases[] = {
        {"piece 2 keeps its blank", [] { return tokenizer.GetToken("a, b", 2, ","); }, " b"},
        {"past the last piece", [] { return tokenizer.GetToken("a,b", 3, ","); }, ""},
        {"no separator: own piece 1", [] { return tokenizer.GetToken("abc", 1, "|"); }, "abc"},
        {"piece 1 of the empty text", [] { return tokenizer.GetToken("", 1, ","); }, ""},
        {"piece 0", [] { return tokenizer.GetToken("a,b", 0, ","); }, ""},
        {"negative piece", [] { return tokenizer.GetToken("a,b", -1, ","); }, ""},
        {"empty pieces count", [] { return tokenizer.GetToken("a,,c", 3, ","); }, "c"},
        {"separator of two bytes", [] { return tokenizer.GetToken("Ja¦Yes¦Oui", 2, "¦"); }, "Yes"},
        {"empty separator never splits", [] { return tokenizer.GetToken("a,b", 1, ""); }, "a,b"},
        {"tab-separated bytes", [] { return tokenizer.GetToken("12\t200\t7", 3, "\t"); }, "7"},
        {"from the end: file name",
         [] { return tokenizer.GetTokenFromEnd("C:\\P\\x.ini", 1, "\\"); }, "x.ini"},
        {"from the end: folder", [] { return tokenizer.GetTokenFromEnd("C:\\P\\x.ini", 2, "\\"); }, "P"},
        {"from the end: extension", [] { return tokenizer.GetTokenFromEnd("a.b.bmp", 1, "."); }, "bmp"},
        {"from the end: past the first", [] { return tokenizer.GetTokenFromEnd("a\\b", 3, "\\"); }, ""},
        {"fill", [] { return tokenizer.FillPlaceholders("%1-%2", {"a", "b"}); }, "a-b"},
        {"fill repeats and reorders",
         [] { return tokenizer.FillPlaceholders("%2 %1 %2", {"x", "y"}); }, "y x y"},
        {"fill: set n of m",
         [] { return tokenizer.FillPlaceholders("Writing set %1 ...", {"2/5"}); }, "Writing set 2/5 ..."},
        {"number to 2 bytes", [] { return tokenizer.FormatRawBytes(300, 2); }, "1\t44"},
        {"number to 1 byte", [] { return tokenizer.FormatRawBytes(200, 1); }, "200"},
        {"number to 4 bytes", [] { return tokenizer.FormatRawBytes(4294967295LL, 4); },
         "255\t255\t255\t255"},
        {"signed -1 in 2 bytes", [] { return tokenizer.FormatRawBytes(-1, 2, true); }, "255\t255"},
        {"signed lowest in 2 bytes", [] { return tokenizer.FormatRawBytes(-32768, 2, true); }, "128\t0"},
        {"signed -2 in 1 byte", [] { return tokenizer.FormatRawBytes(-2, 1, true); }, "254"},
        {"signed flag, positive", [] { return tokenizer.FormatRawBytes(65535, 2, true); }, "255\t255"},
        {"2 bytes to number", [] { return std::to_string(tokenizer.RawBytesToNumber("255\t255", 2)); },
         "65535"},
        {"first 2 of 3 bytes", [] { return std::to_string(tokenizer.RawBytesToNumber("1\t2\t3", 2)); },
         "258"},
        {"a missing byte counts 0", [] { return std::to_string(tokenizer.RawBytesToNumber("1", 2)); },
         "256"},
        {"4 bytes past the signed range",
         [] { return std::to_string(tokenizer.RawBytesToNumber("255\t255\t255\t255", 4)); },
         "4294967295"},
        {"text to bytes, filled up", [] { return tokenizer.TextToRawBytes("AB", 4, 0); }, "65\t66\t0\t0"},
        {"text to bytes, cut", [] { return tokenizer.TextToRawBytes("ABCDE", 2, 0); }, "65\t66"},
        {"text to bytes, every character",
         [] { return tokenizer.TextToRawBytes("Grüße", 0, 0); }, "71\t114\t252\t223\t101"},
        {"characters above 255 and bad bytes",
         [] { return tokenizer.TextToRawBytes("€\xFFx", 0, 0); }, "63\t63\t120"},
        {"empty text, no count", [] { return tokenizer.TextToRawBytes("", 0, 0); }, ""},
        {"bytes to text", [] { return tokenizer.RawBytesToText("71\t114\t252\t223\t101"); }, "Grüße"},
        {"no bytes, no text", [] { return tokenizer.RawBytesToText(""); }, ""},
        {"text round trip",
         [] { return tokenizer.RawBytesToText(tokenizer.TextToRawBytes("Büro 3", 0, 0)); }, "Büro 3"},
        {"byte text round trip",
         [] { return tokenizer.TextToRawBytes(tokenizer.RawBytesToText("0\t9\t200"), 3, 0); }, "0\t9\t200"},
    };
    // Each row is checked on its own, with its label in the failure message.
    for (const auto& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

TEST(StringTokenizer, EveryByteRoundTripsThroughText) {
    std::string bytes;
    // Builds "0\t1\t...\t255", with a tab before every value except the first.
    for (int b = 0; b < 256; ++b) bytes += (b ? "\t" : "") + std::to_string(b);
    const std::string text = tokenizer.RawBytesToText(bytes);
    // Converting back gives every byte, both with the count 256 and with 0, which means all
    // characters.
    EXPECT_EQ(tokenizer.TextToRawBytes(text, 256, 0), bytes);
    EXPECT_EQ(tokenizer.TextToRawBytes(text, 0, 0), bytes);

    const std::string typed = "Raum 1.04 – Süd";
    const std::string latin = "Raum 1.04 Süd";
    EXPECT_EQ(tokenizer.RawBytesToText(tokenizer.TextToRawBytes(latin, 0, 0)), latin);
    // The dash is above 255, so it turns into "?", while ü survives.
    EXPECT_EQ(tokenizer.RawBytesToText(tokenizer.TextToRawBytes(typed, 0, 0)), "Raum 1.04 ? Süd");
}

TEST(StringTokenizer, NumbersRoundTripThroughBytes) {
    for (int16_t n = 1; n <= 4; ++n) {
        // top is the largest unsigned value in n bytes, e.g. 65535 for n = 2, tested along with
        // 32767 and 32768 on either side of the middle.
        const int64_t top = (int64_t{1} << (8 * n)) - 1;
        for (int64_t value : {int64_t{0}, int64_t{1}, top / 2, top / 2 + 1, top}) {
            EXPECT_EQ(tokenizer.RawBytesToNumber(tokenizer.FormatRawBytes(value, n), n), value)
                << value << " in " << n;
        }
    }
}

TEST(StringTokenizer, PlaceholdersTakeTheLongestNumberThatNamesAValue) {
    std::vector<runtime::Variant> eleven;
    for (int i = 1; i <= 11; ++i) eleven.push_back("v" + std::to_string(i));
    // With eleven values, %10 and %11 are read whole; %12 names no value, so %1 is taken and the 2
    // stays as text.
    EXPECT_EQ(tokenizer.FillPlaceholders("%10|%11|%1", eleven), "v10|v11|v1");
    EXPECT_EQ(tokenizer.FillPlaceholders("%12", eleven), "v12");  // %1 then "2"
    // With only two values, %10 is %1 followed by "0".
    EXPECT_EQ(tokenizer.FillPlaceholders("%10", {"a", "b"}), "a0");
    // %3 beyond the values, %0, %01, a % before a blank and a trailing % stay as written; in %%1
    // only the second % starts a placeholder.
    EXPECT_EQ(tokenizer.FillPlaceholders("%3 %0 %01 100% %%1 %", {"a", "b"}), "%3 %0 %01 100% %a %");
    // A value is put in as it stands, not searched for placeholders again.
    EXPECT_EQ(tokenizer.FillPlaceholders("%1 and %2", {"%2", "b"}), "%2 and b");
    // With no values, the placeholder stays as written.
    EXPECT_EQ(tokenizer.FillPlaceholders("%1", {}), "%1");
}

class NumberText : public ::testing::TestWithParam<char> {
protected:
    // Sets the decimal separator for each parameter; TearDown puts back the full stop so later
    // tests are unaffected.
    void SetUp() override { runtime::SetDecimalSeparator(GetParam()); }
    void TearDown() override { runtime::SetDecimalSeparator('.'); }
};

TEST_P(NumberText, ReadsWithAFullStopAsTheDecimalPoint) {
    const struct {
        const char* typed;
        const char* normal;
    } cases[] = {
        {"  12,5 ", "12.5"}, {"\t3.25\t", "3.25"}, {" 7", "7"}, {"-0,5", "-0.5"}, {"", ""}, {"   ", ""},
        {"abc", "abc"},
    };
    // Under either separator, both a comma and a full stop read as the decimal point; blanks and
    // tabs are trimmed, blank-only text gives empty text, and non-numbers come back unchanged.
    for (const auto& c : cases) EXPECT_EQ(tokenizer.NormalizeNumberText(c.typed), c.normal) << c.typed;
}

TEST(NumberTextSeparator, TheUsersOwnSeparatorBecomesAFullStop) {
    // A separator other than a comma or a full stop is also turned into a full stop.
    runtime::SetDecimalSeparator(';');
    EXPECT_EQ(tokenizer.NormalizeNumberText(" 1;5 "), "1.5");
    runtime::SetDecimalSeparator('.');
}

INSTANTIATE_TEST_SUITE_P(Separators, NumberText, ::testing::Values('.', ','));

using testing_support::ErrorOf;

TEST(StringTokenizer, BadByteTextsAndCountsRaiseClearErrors) {
    using namespace runtime::err;
    // Bytes above 255 overflow, and word, negative or fractional tokens are type mismatches. Byte
    // counts outside 1 to 4 and negative text counts are invalid calls, and numbers outside the
    // range of the byte count overflow, e.g. 65536 unsigned or -32769 signed in 2 bytes.
    const struct {
        const char* what;
        std::function<void()> run;
        int32_t number;
    } cases[] = {
        {"byte above 255", [] { tokenizer.RawBytesToNumber("256\t0", 2); }, Overflow},
        {"huge byte", [] { tokenizer.RawBytesToText("99999999999999999999"); }, Overflow},
        {"word token", [] { tokenizer.RawBytesToNumber("1\tx", 2); }, TypeMismatch},
        {"negative token", [] { tokenizer.RawBytesToText("-1"); }, TypeMismatch},
        {"fraction token", [] { tokenizer.RawBytesToText("1.5"); }, TypeMismatch},
        {"no bytes wanted", [] { tokenizer.RawBytesToNumber("1", 0); }, InvalidCall},
        {"five bytes wanted", [] { tokenizer.RawBytesToNumber("1", 5); }, InvalidCall},
        {"format 0 bytes", [] { tokenizer.FormatRawBytes(1, 0); }, InvalidCall},
        {"too big for 2 bytes", [] { tokenizer.FormatRawBytes(65536, 2); }, Overflow},
        {"negative unsigned", [] { tokenizer.FormatRawBytes(-1, 2, false); }, Overflow},
        {"too small signed", [] { tokenizer.FormatRawBytes(-32769, 2, true); }, Overflow},
        {"negative text count", [] { tokenizer.TextToRawBytes("a", -1, 0); }, InvalidCall},
        {"fill above 255", [] { tokenizer.TextToRawBytes("a", 2, 256); }, Overflow},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.run), c.number) << c.what;
    // Blanks around a byte are no error.
    EXPECT_EQ(tokenizer.RawBytesToNumber(" 1 \t 2", 2), 258);
}

}  // namespace
