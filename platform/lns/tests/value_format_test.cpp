#include <gtest/gtest.h>

#include "platform/lns/errors.h"
#include "platform/lns/typed_format.h"
#include "platform/lns/value_format.h"
#include "platform/lns/tests/network_fixture.h"

namespace {

using lns::ValueFormat;
using lns_testing::ErrorOf;

struct Case {
    ValueFormat format;
    int32_t element_length;
    std::vector<uint8_t> bytes;
    std::string text;
};

TEST(ValueFormat, EveryFormatRoundTrips) {
    const std::vector<Case> cases{
        {ValueFormat::Raw, 1, {12, 200, 7}, "12\t200\t7"},
        {ValueFormat::Raw, 1, {}, ""},
        {ValueFormat::Unsigned, 2, {0, 1, 255, 255}, "1\t65535"},
        {ValueFormat::Unsigned, 4, {0, 1, 0, 0}, "65536"},
        {ValueFormat::Signed, 2, {255, 246}, "-10"},
        {ValueFormat::Signed, 1, {128, 127}, "-128\t127"},
        {ValueFormat::Hex, 1, {0, 171, 15}, "00AB0F"},
        {ValueFormat::Text, 4, {'a', 'b', 0, 0}, "ab"},
    };
    for (const auto& c : cases) {
        const auto length = static_cast<int32_t>(c.bytes.size());
        EXPECT_EQ(lns::FormatBytes(c.bytes, c.element_length, c.format), c.text) << c.text;
        EXPECT_EQ(lns::ParseBytes(c.text, c.element_length, length, c.format), c.bytes) << c.text;
    }
}

TEST(ValueFormat, OutOfRangeAndMalformedTextsAreRefused) {
    const std::vector<std::tuple<ValueFormat, int32_t, int32_t, std::string>> bad{
        {ValueFormat::Unsigned, 1, 1, "256"},
        {ValueFormat::Unsigned, 1, 1, "-1"},
        {ValueFormat::Unsigned, 2, 2, "1.5"},
        {ValueFormat::Unsigned, 2, 4, "1"},
        {ValueFormat::Signed, 1, 1, "128"},
        {ValueFormat::Signed, 1, 1, "-129"},
        {ValueFormat::Signed, 1, 1, "-"},
        {ValueFormat::Hex, 1, 2, "ABC"},
        {ValueFormat::Hex, 1, 1, "GG"},
        {ValueFormat::Raw, 1, 2, "1\t2\t3"},
        {ValueFormat::Raw, 1, 1, "0001"},
        {ValueFormat::Raw, 1, 1, "+1"},
        {ValueFormat::Unsigned, 1, 1, "99999999999999999999999"},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(ErrorOf([&] {
                      lns::ParseBytes(std::get<3>(c), std::get<1>(c), std::get<2>(c), std::get<0>(c));
                  }),
                  lns::err::BadValue)
            << std::get<3>(c);
    }
}

TEST(ValueFormat, NamesIgnoreCaseAndUnknownOnesAreRefused) {
    EXPECT_EQ(lns::ParseFormat("raw"), ValueFormat::Raw);
    EXPECT_EQ(lns::FormatName(lns::ParseFormat("Signed")), "SIGNED");
    EXPECT_EQ(ErrorOf([] { lns::ParseFormat("#SNVT_lux"); }), lns::err::BadFormat);
    // A stored name that is no longer known shows the bytes.
    EXPECT_EQ(lns::FormatStored({1, 2}, 1, "odd"), "1\t2");
}

}  // namespace

namespace {

// Values as their standard type shows them: SNVT_switch (95: a level in half percent and a
// signed state), SNVT_temp_p (105: signed hundredths), SNVT_occupancy (109: an enumeration).
TEST(TypedFormat, StandardTypesReadAndWriteAsTheirNumbers) {
    const struct {
        int32_t type;
        std::vector<uint8_t> bytes;
        std::string text;
    } cases[] = {
        {95, {200, 1}, "100.0 1"},
        {95, {101, 1}, "50.5 1"},
        {95, {0, 255}, "0.0 -1"},
        {105, {0x08, 0x66}, "21.50"},
        {105, {0xFF, 0x9C}, "-1.00"},
        {109, {3}, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto* type = lns::StandardTypeNode(c.type);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(lns::FormatTyped(c.bytes, *type), c.text);
        EXPECT_EQ(lns::ParseTyped(c.text, *type), c.bytes);
    }
    const auto& fan = *lns::StandardTypeNode(95);
    EXPECT_EQ(lns::ParseTyped("  100   1 ", fan), (std::vector<uint8_t>{200, 1})) << "blanks between numbers";
    EXPECT_EQ(lns::ParseTyped("33.3 1", fan), (std::vector<uint8_t>{67, 1})) << "the nearest raw value";
    EXPECT_EQ(lns::FormatTyped(std::vector<uint8_t>{1, 2, 3}, fan), "1\t2\t3") << "bytes of another length";
    EXPECT_EQ(lns::StandardTypeNode(9999), nullptr);
    EXPECT_EQ(lns::FormatVariable({200, 1}, 2, "typed", 95), "100.0 1");
    EXPECT_EQ(lns::FormatVariable({200, 1}, 2, "TYPED", 9999), "200\t1") << "a type the catalogue lacks";
    EXPECT_EQ(lns::FormatVariable({200, 1}, 1, "RAW", 95), "200\t1");
}

TEST(TypedFormat, TextsThatAreNotTheTypesNumbersAreRefused) {
    const auto& fan = *lns::StandardTypeNode(95);
    for (const char* text : {"", "50", "50 1 1", "x 1", "50,5 1", "100.5 1", "-0.5 1", "50 2", "nan 1", "1e999 1"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ErrorOf([&] { lns::ParseTyped(text, fan); }), lns::err::BadValue);
    }
}

}  // namespace
