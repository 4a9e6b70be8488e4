/*
 * Exercises the registry's byte-level coding of numbers and texts inside configuration properties
 * of object Probe, and inside mirrors that buffer a property's bytes. Numbers are read and written
 * high byte first, at a 1-based byte position and length. Position and length 0 mean the whole
 * property or, for an array, its first element, and a nonzero used count confines the number to
 * the first bytes of the part. Parts that do not exist and values that do not fit must raise
 * SubscriptOutOfRange or Overflow and leave the number, the device's bytes and the handle's format
 * as found. A mirror loads on its first byte read and reaches the device only through WriteToLns.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "framework/params/cConfigProp.h"
#include "framework/params/tests/params_fixture.h"
#include "platform/lns/errors.h"
#include "tools/lnsnet/lnsnet.h"

namespace {

using params_testing::ParamsTest;
using testing_support::ErrorOf;

// One read: the property name, whether the bytes are two's complement, 1-based position, length in
// bytes, how many leading bytes hold the number (0 for all), and the expected result.
struct ReadCase {
    const char* cp;
    bool is_signed;
    int16_t pos;
    uint8_t length;
    uint8_t used;
    int32_t expected;
};

TEST_F(ParamsTest, NumbersAreReadFromWholePropertiesAndParts) {
    // Bytes are taken high first. Word's 1, 44 give 1*256+44 = 300, signed or not, since the top
    // bit is clear. Minus's 255, 255 give 65535, or 65535-65536 = -1 when signed. Trio's byte 200
    // read signed is 200-256 = -56. Temp's 252, 24 give 64536, which signed is -1000.
    const std::vector<ReadCase> cases = {
        {"Word", false, 0, 0, 0, 300},        // 1, 44
        {"Word", true, 0, 0, 0, 300},
        {"Minus", true, 0, 0, 0, -1},         // 255, 255
        {"Minus", false, 0, 0, 0, 65535},
        {"Trio", false, 2, 1, 0, 200},        // 12, 200, 7
        {"Trio", true, 2, 1, 0, -56},
        {"Trio", false, 1, 2, 0, 12 * 256 + 200},
        {"Trio", false, 3, 1, 0, 7},
        {"Quad", true, 0, 0, 0, INT32_MIN},   // 128, 0, 0, 0
        {"Temp", true, 0, 0, 0, -1000},       // 252, 24 in a property shown SIGNED
        {"Table", false, 0, 0, 0, 1},         // the whole first element of 0,1 | 0,2 | 0,3
        {"Table", false, 5, 2, 0, 3},
        {"Word", false, 0, 0, 1, 1},          // only the first byte holds the number
    };
    for (const auto& c : cases) {
        // The number is seeded with a value no case expects, so a read that left it alone would
        // fail.
        int32_t number = 12345;
        params->ReadCpNumber(*Cp(c.cp), number, c.is_signed, c.pos, c.length, c.used);
        EXPECT_EQ(number, c.expected) << c.cp << " " << c.pos << "/" << int{c.length};
    }
}

// A failed read leaves the number as it was and the property's format as it was.
TEST_F(ParamsTest, ReadsThatCannotBeDoneAreRefused) {
    // Trio has 3 bytes, so a part at 3 with length 2 would need a fourth. Word has only 2 bytes,
    // and Temp refuses position 1 when the length is 0.
    const std::vector<std::pair<ReadCase, int32_t>> cases = {
        {{"Quad", false, 0, 0, 0, 0}, runtime::err::Overflow},  // 2^31 does not fit a Long
        {{"Wide", false, 0, 0, 0, 0}, runtime::err::Overflow},  // 8 bytes are no number
        {{"Trio", false, 3, 2, 0, 0}, runtime::err::SubscriptOutOfRange},
        {{"Word", false, 3, 1, 0, 0}, runtime::err::SubscriptOutOfRange},
        {{"Temp", true, 1, 0, 0, 0}, runtime::err::SubscriptOutOfRange},
    };
    for (const auto& [c, error] : cases) {
        auto cp = Cp(c.cp);
        // The format is recorded before the call because the call is expected to put back whatever
        // format it found.
        const std::string format = cp->FormatSpec();
        int32_t number = 12345;
        EXPECT_EQ(ErrorOf([&] { params->ReadCpNumber(*cp, number, c.is_signed, c.pos, c.length, c.used); }),
                  error)
            << c.cp;
        EXPECT_EQ(number, 12345) << c.cp;
        EXPECT_EQ(cp->FormatSpec(), format) << c.cp;
    }
}

struct WriteCase {
    const char* cp;
    int32_t number;
    bool is_signed;
    int16_t pos;
    uint8_t length;
    uint8_t used;
    const char* expected;
};

TEST_F(ParamsTest, NumbersAreWrittenIntoTheirPartOnly) {
    // The cases run in order on the same device, so each sees what earlier cases left: the second
    // Table case still shows the 0, 9 written by the first, and the second Word case changes only
    // byte 1 of the earlier 1, 44. Worked values: -2 in one byte is 256-2 = 254, and -300 in two
    // bytes is 65536-300 = 65236 = 254*256+212. Writing -1 into Quad's bytes 2 and 3 gives 255,
    // 255, while bytes 1 and 4 keep 128 and 0.
    const std::vector<WriteCase> cases = {
        {"Trio", 5, false, 2, 1, 0, "12\t5\t7"},
        {"Byte", -2, true, 0, 0, 0, "254"},
        {"Byte", 200, true, 0, 0, 0, "200"},
        {"Word", 300, false, 0, 0, 0, "1\t44"},
        {"Minus", -300, true, 0, 0, 0, "254\t212"},
        {"Table", 9, false, 3, 2, 0, "0\t1\t0\t9\t0\t3"},
        {"Table", 7, false, 0, 0, 0, "0\t7\t0\t9\t0\t3"},  // the whole first element
        {"Temp", -1, true, 0, 0, 0, "255\t255"},
        {"Word", 5, false, 0, 0, 1, "5\t44"},
        {"Quad", -1, true, 2, 2, 0, "128\t255\t255\t0"},
    };
    for (const auto& c : cases) {
        auto cp = Cp(c.cp);
        const std::string format = cp->FormatSpec();
        params->WriteCpNumber(*cp, c.number, c.is_signed, c.pos, c.length, c.used);
        EXPECT_EQ(Bytes(c.cp), c.expected) << c.cp << " " << c.number;
        EXPECT_EQ(cp->FormatSpec(), format) << c.cp;
    }
}

// A number that does not fit is never wrapped; a refused write changes nothing and reports why.
TEST_F(ParamsTest, WritesThatCannotBeDoneChangeNothing) {
    // Unsigned one byte takes 0 to 255, signed one byte nothing below -128, and two bytes at most
    // 65535. With used 1 even Word holds only one byte, so 256 overflows. The expected bytes are
    // those the device held before the call.
    const std::vector<std::pair<WriteCase, int32_t>> cases = {
        {{"Byte", 256, false, 0, 0, 0, "3"}, runtime::err::Overflow},
        {{"Byte", -1, false, 0, 0, 0, "3"}, runtime::err::Overflow},
        {{"Byte", -129, true, 0, 0, 0, "3"}, runtime::err::Overflow},
        {{"Word", 65536, false, 0, 0, 0, "1\t44"}, runtime::err::Overflow},
        {{"Word", 256, false, 0, 0, 1, "1\t44"}, runtime::err::Overflow},
        {{"Trio", 1, false, 3, 2, 0, "12\t200\t7"}, runtime::err::SubscriptOutOfRange},
        {{"Temp", 70000, true, 0, 0, 0, "252\t24"}, runtime::err::Overflow},
    };
    for (const auto& [c, error] : cases) {
        auto cp = Cp(c.cp);
        const std::string format = cp->FormatSpec();
        EXPECT_EQ(ErrorOf([&] { params->WriteCpNumber(*cp, c.number, c.is_signed, c.pos, c.length, c.used); }),
                  error)
            << c.cp << " " << c.number;
        EXPECT_EQ(Bytes(c.cp), c.expected) << c.cp;
        EXPECT_EQ(cp->FormatSpec(), format) << c.cp;
    }
}

TEST_F(ParamsTest, AWriteTheDeviceRefusesIsReportedWithTheFormatRestored) {
    std::ostringstream out, err;
    // The test stops here if lnsnet cannot mark Temp's writes on Probe1 as failing, since the rest
    // would then test nothing.
    ASSERT_EQ(lnsnet::Run({"fault", "Net", "Probe1", "cp-write", "--object", "Temp"}, out, err), 0)
        << err.str();
    auto cp = Cp("Temp");
    // Only a nonzero error is required; what matters is that the handle's SIGNED format and the
    // device's 252, 24 survive the failure.
    EXPECT_NE(ErrorOf([&] { params->WriteCpNumber(*cp, -5, true, 0, 0, 0); }), 0);
    EXPECT_EQ(cp->FormatSpec(), "SIGNED");
    EXPECT_EQ(Bytes("Temp"), "252\t24");
}

TEST_F(ParamsTest, TextsAreReadFromAPart) {
    std::string text = "unchanged";
    // Texts take one character per byte, so Label's bytes 1 to 3 read as three characters.
    params->ReadCpText(*Cp("Label"), text, 1, 3);
    EXPECT_EQ(text, "ABC");
    params->ReadCpText(*Cp("Trio"), text, 2, 1);
    EXPECT_EQ(text, "\xC3\x88");  // byte 200 is the character U+00C8
    EXPECT_EQ(Cp("Label")->FormatSpec(), "TEXT");
    // "Hi" in a 4-byte part at position 2 becomes 72, 105 and is padded with two zeros, while byte
    // 1 keeps its 65.
    params->WriteCpText(*Cp("Label"), "Hi", 2, 4);
    EXPECT_EQ(Bytes("Label"), "65\t72\t105\t0\t0\t0");
}

// --- the mirror ------------------------------------------------------------------------------

TEST_F(ParamsTest, AMirrorKnowsItsSizesAndLoadsOnItsFirstByteRead) {
    // Table has three elements of two bytes, so the mirror's buffer is 3*2 = 6 bytes, addressed 1
    // to 6 by ByteValue.
    auto mirror = params->AddConfigProp("Table", Cp("Table"), "Table");
    EXPECT_EQ(mirror->ClassId(), 1007);
    EXPECT_EQ(mirror->Dimension(), 3);
    EXPECT_EQ(mirror->ElementByteLength(), 2);
    EXPECT_EQ(mirror->ByteLength(), 6);
    // Nothing is stored before the buffer exists.
    EXPECT_EQ(ErrorOf([&] { mirror->SetByteValue(1, 5); }), runtime::err::SubscriptOutOfRange);
    // This is the first byte read, so it loads all six bytes from the device before answering.
    EXPECT_EQ(mirror->ByteValue(4), 2);  // element 2 lies in bytes 3 and 4
    SetBytes("Table", "9\t9\t9\t9\t9\t9");
    EXPECT_EQ(mirror->ByteValue(4), 2);  // kept until read again
    mirror->ReadFromLns();
    EXPECT_EQ(mirror->ByteValue(4), 9);
    // Indexes run from 1 to ByteLength, so both 7 and 0 are refused.
    EXPECT_EQ(ErrorOf([&] { mirror->ByteValue(7); }), runtime::err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { mirror->ByteValue(0); }), runtime::err::SubscriptOutOfRange);
}

TEST_F(ParamsTest, AMirrorWritesElementByElementAndKeepsTheFormat) {
    auto mirror = params->AddConfigProp("Table", Cp("Table"), "Table");
    mirror->ReadFromLns();
    // Both writes change only the buffer: -1 signed in bytes 3 and 4 gives 255, 255, and 513 =
    // 2*256+1 in bytes 5 and 6 gives 2, 1.
    params->WriteExtCpNumber(*mirror, -1, true, 3, 2, 0);
    params->WriteExtCpNumber(*mirror, 513, false, 5, 2, 0);
    EXPECT_EQ(Bytes("Table"), "0\t1\t0\t2\t0\t3");  // nothing reaches the device yet
    mirror->WriteToLns();
    EXPECT_EQ(Bytes("Table"), "0\t1\t255\t255\t2\t1");
    // After WriteToLns the mirror's own handle is back on the property's default format.
    EXPECT_EQ(mirror->ConfigProperty()->FormatSpec(), Cp("Table")->DefaultFormat());
    int32_t number = 0;
    params->ReadExtCpNumber(*mirror, number, true, 3, 2, 0);
    EXPECT_EQ(number, -1);
    // The whole buffer is 6 bytes, which no number fills.
    EXPECT_EQ(ErrorOf([&] { params->ReadExtCpNumber(*mirror, number, false, 0, 0, 0); }),
              runtime::err::Overflow);
    EXPECT_EQ(number, -1);
}

TEST_F(ParamsTest, MirrorPartsOutsideTheBufferAndNumbersThatDoNotFitAreRefused) {
    auto mirror = params->AddConfigProp("Word", Cp("Word"), "Word");
    mirror->ReadFromLns();
    // Word's mirror has two bytes, so a part at 2 of length 2 is out of range for numbers and
    // texts alike, and 70000 exceeds 65535. None of the refusals touches the buffer.
    EXPECT_EQ(ErrorOf([&] { params->WriteExtCpNumber(*mirror, 1, false, 2, 2, 0); }),
              runtime::err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { params->WriteExtCpNumber(*mirror, 70000, false, 0, 0, 0); }),
              runtime::err::Overflow);
    EXPECT_EQ(ErrorOf([&] { params->WriteExtCpText(*mirror, "abc", 2, 2); }),
              runtime::err::SubscriptOutOfRange);
    EXPECT_EQ(mirror->ByteValue(1), 1);
    EXPECT_EQ(mirror->ByteValue(2), 44);
}

// Bytes stored after a read stay when the first byte is read afterwards.
TEST_F(ParamsTest, MirrorTextsFillTheirPartWithZeros) {
    auto mirror = params->AddConfigProp("Label", Cp("Label"), "Label");
    mirror->ReadFromLns();
    // "xy" fills bytes 3 and 4 and zeros fill 5 and 6. Bytes 1 and 2 keep the A and B loaded by
    // ReadFromLns, as the whole-buffer read with position and length 0 shows.
    params->WriteExtCpText(*mirror, "xy", 3, 4);
    std::string text;
    params->ReadExtCpText(*mirror, text, 3, 4);
    EXPECT_EQ(text, std::string("xy\0\0", 4));
    params->ReadExtCpText(*mirror, text, 0, 0);
    EXPECT_EQ(text, std::string("ABxy\0\0", 6));
    params->ReadExtCpText(*mirror, text, 5, 2);  // ends at the buffer's last byte
    EXPECT_EQ(text, std::string("\0\0", 2));
    mirror->WriteToLns();
    EXPECT_EQ(Bytes("Label"), "65\t66\t120\t121\t0\t0");
}

TEST_F(ParamsTest, AMirrorWithoutPropertyDoesNothing) {
    // Without a property every size reads -1, and the test expects ReadFromLns and WriteToLns to
    // return without raising.
    auto mirror = params->AddConfigProp("Gone", nullptr, "Gone");
    EXPECT_FALSE(mirror->Available());
    EXPECT_EQ(mirror->Dimension(), -1);
    EXPECT_EQ(mirror->ElementByteLength(), -1);
    EXPECT_EQ(mirror->ByteLength(), -1);
    mirror->ReadFromLns();
    mirror->WriteToLns();
    EXPECT_FALSE(mirror->FetchCp(true));  // never fetched for an unavailable mirror
    EXPECT_TRUE(params->AddConfigProp("Word", Cp("Word"), "Word")->FetchCp(false));
}

TEST_F(ParamsTest, WhatAMirrorWritesIsWhatLnsnetShows) {
    auto mirror = params->AddConfigProp("Word", Cp("Word"), "Word");
    mirror->ReadFromLns();
    // Byte 1 of Word's buffer becomes 2. The lnsnet get command then reads the device on its own
    // and prints the raw bytes tab-separated, ending with a newline.
    mirror->SetByteValue(1, 2);
    mirror->WriteToLns();
    std::ostringstream out, err;
    ASSERT_EQ(lnsnet::Run({"get", "Net", "Probe1", "Probe", "Word", "--format", "RAW"}, out, err), 0)
        << err.str();
    EXPECT_EQ(out.str(), "2\t44\n");
}

}  // namespace
