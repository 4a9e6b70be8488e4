/*
 * Tests KD_NvTypes's scale and unit lookups, mostly against a synthetic catalogue parsed from
 * kTypes and once against the standard one. The table cases preset every output to a value no case
 * produces, so each expectation shows both what a call wrote and what it left alone. Other tests
 * check that overflow and bad field numbers arrive as AutomationError, and that nothing is written
 * when no catalogue runs. They also check that an object keeps the catalogue it first found, and
 * that late-bound Call passes outputs back through its Variant vector.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "libs/lnsutils/KD_NvTypes.h"
#include "libs/lnsutils/tests/lnsutils_fixture.h"

namespace {

// Synthetic types, one per scaling the table below checks.
constexpr const char* kTypes =
    "type\t1\tT_tenth\tunsigned-short\t2\t1\t-1\t0\t0\t65535\t43\tsecond\n"
    "type\t2\tT_hundredth\tsigned-long\t2\t1\t-2\t-500\t0\t1000\t110\tpercent\n"
    "type\t3\tT_half\tunsigned-long\t2\t5\t-1\t0\t0\t200\t2000\tstrange\n"
    "type\t4\tT_third\tsigned-short\t2\t3\t-1\t0\t0\t30\t0\t\n"
    "type\t5\tT_zero\tunsigned-short\t2\t0\t0\t0\t0\t10\t0\t\n"
    "type\t6\tT_coarse\tunsigned-short\t2\t1\t1\t0\t0\t10\t0\t\n"
    "type\t7\tT_float\tfloat\t4\t1\t0\t0\t0\t0\t0\t\n"
    "type\t8\tT_byte\tunsigned-char\t1\t1\t-1\t0\t0\t255\t0\t\n"
    "type\t9\tT_struct\tstruct\t3\t1\t0\t0\t0\t0\t0\t\n"
    "field\tlevel\tsigned-short\t2\t1\t-1\t0\t-100\t100\t56\tpercent\n"
    "field\tmode\tenum\t1\t1\t0\t0\t0\t3\t0\t\n"
    "type\t10\tT_huge\tunsigned-short\t2\t1\t-12\t0\t0\t1\t0\t\n";

// `types` is built before SetUp registers the catalogue, yet these tests expect its calls to
// answer from it, so the lookup happens at call time rather than at construction.
class NvTypesTest : public ::testing::Test {
protected:
    void SetUp() override { lnsutils_testing::RunCatalogueOf(kTypes); }
    void TearDown() override { lns::StopResourceCatalog(); }

    testing_support::TempDir home;
    KD_NvTypes types;
};

// The values -7, 77 and "untouched" mark an output the call did not write; a case expecting them
// asserts that the output was skipped.
struct Outputs {
    int32_t factor = -7;
    float resolution = -7, range_min = -7, range_max = -7, offset = -7;
    uint8_t length = 77;
    std::string name = "untouched";
};

TEST_F(NvTypesTest, ScalingFollowsTheCatalogue) {
    struct Case {
        int16_t type;
        int16_t field;
        bool result;
        int32_t factor;
        float resolution, offset, range_min, range_max;
        uint8_t length;
        const char* name;
    };
    const float u = -7;  // untouched
    // The expected numbers follow factor = round(1 / resolution), resolution = 1 / factor, offset
    // = C / factor and range = (raw limit + C) / factor. For example, T_hundredth has 1·10^-2 =
    // 0.01, so factor 100 and offset -500/100 = -5, with range (0-500)/100 = -5 to (1000-500)/100
    // = 5. T_third has 3·10^-1 = 0.3, so factor round(3.33) = 3 and a resolution of 1/3, not 0.3,
    // with range 30/3 = 10.
    const Case cases[] = {
        {1, 0, true, 10, 0.1F, 0, 0, 6553.5F, 2, "T_tenth"},
        {2, 0, true, 100, 0.01F, -5, -5, 5, 2, "T_hundredth"},
        {3, 0, true, 2, 0.5F, 0, 0, 100, 2, "T_half"},
        {4, 0, true, 3, 1.0F / 3, 0, 0, 10, 2, "T_third"},  // an inverse that is no whole number
        {5, 0, false, -7, u, u, u, u, 77, "untouched"},     // A = 0
        {6, 0, false, -7, u, u, u, u, 77, "untouched"},     // a factor that rounds to 0
        {7, 0, true, -7, u, u, u, u, 77, ""},               // floating point: no scaling
        {8, 0, true, -7, u, u, u, u, 77, ""},               // the one-byte categories are not scaled
        {9, 0, true, -7, u, u, u, u, 77, "T_struct"},
        {9, 1, true, 10, 0.1F, 0, -10, 10, 2, "T_struct / level"},
        {9, 2, true, -7, u, u, u, u, 77, "mode"},            // an enumeration field: its own name
        {11, 0, false, -7, u, u, u, u, 77, ""},              // unknown: False and the name emptied
    };
    for (const auto& c : cases) {
        // A fresh set of sentinels for each case, so a write left over from one case cannot pass
        // the next.
        Outputs o;
        EXPECT_EQ(types.KD_GetSNVTypeScaleProperties(c.type, c.field, &o.factor, &o.resolution, &o.range_min,
                                                     &o.range_max, &o.offset, &o.length, &o.name),
                  c.result)
            << c.type << "/" << c.field;
        EXPECT_EQ(o.factor, c.factor) << c.type << "/" << c.field;
        EXPECT_FLOAT_EQ(o.resolution, c.resolution) << c.type << "/" << c.field;
        EXPECT_FLOAT_EQ(o.offset, c.offset) << c.type << "/" << c.field;
        EXPECT_FLOAT_EQ(o.range_min, c.range_min) << c.type << "/" << c.field;
        EXPECT_FLOAT_EQ(o.range_max, c.range_max) << c.type << "/" << c.field;
        EXPECT_EQ(o.length, c.length) << c.type << "/" << c.field;
        EXPECT_EQ(o.name, c.name) << c.type << "/" << c.field;
    }
}

TEST_F(NvTypesTest, ArithmeticAndCatalogueErrorsReachTheCaller) {
    Outputs o;
    try {
        // T_tenth's B of -12 gives a factor of 10^12, above the int32_t maximum of 2147483647, so
        // the call must throw Overflow instead of returning.
        types.KD_GetSNVTypeScaleProperties(10, 0, &o.factor);
        ADD_FAILURE() << "a factor of 10^12 fits no Long";
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, runtime::err::Overflow);
    }
    // The factor is still the sentinel, so the overflow is raised before any output is written.
    EXPECT_EQ(o.factor, -7);
    // T_struct has two fields, so field 3 is an error and not a False result; the same holds for
    // field 1 of the plain type T_tenth.
    EXPECT_THROW(types.KD_GetSNVTypeScaleProperties(9, 3), runtime::AutomationError);
    EXPECT_THROW(types.KD_GetSNVTypeUnitProperties(1, 1), runtime::AutomationError);
}

TEST_F(NvTypesTest, UnitsAndTheirSymbols) {
    struct Case {
        int16_t type;
        int16_t field;
        const char* mnemonic;
        const char* unit_name;
        const char* name;
    };
    const Case cases[] = {
        {1, 0, "s", "second", "T_tenth"},
        {2, 0, "%", "percent", "T_hundredth"},
        {3, 0, "", "strange", "T_half"},  // code 2000 has no symbol
        {9, 1, "%", "percent", "T_struct / level"},
        {9, 2, "", "", "T_struct / mode"},
    };
    for (const auto& c : cases) {
        std::string mnemonic = "x", unit_name = "x", name = "x";
        // The unit call fills, in order, the symbol, the unit name and the type name; "x" shows
        // any output left unwritten.
        ASSERT_TRUE(types.KD_GetSNVTypeUnitProperties(c.type, c.field, &mnemonic, &unit_name, &name));
        EXPECT_EQ(mnemonic, c.mnemonic);
        EXPECT_EQ(unit_name, c.unit_name);
        EXPECT_EQ(name, c.name);
    }
    std::string untouched = "x";
    // An unknown type returns False and leaves all three outputs as they were, unlike the scale
    // call, which empties the name.
    EXPECT_FALSE(types.KD_GetSNVTypeUnitProperties(11, 0, &untouched, &untouched, &untouched));
    EXPECT_EQ(untouched, "x");
    EXPECT_EQ(KD_NvTypes::GetUnitMnemonic(92), "°C");
    EXPECT_EQ(KD_NvTypes::GetUnitMnemonic(1195), "m³/h");
    EXPECT_EQ(KD_NvTypes::GetUnitMnemonic(0), "");
}

TEST_F(NvTypesTest, WithoutACatalogueNothingIsWritten) {
    lns::StopResourceCatalog();
    KD_NvTypes fresh;
    Outputs o;
    // A null pointer skips an output, so only factor and name are asked for here.
    EXPECT_FALSE(fresh.KD_GetSNVTypeScaleProperties(1, 0, &o.factor, nullptr, nullptr, nullptr, nullptr, nullptr, &o.name));
    EXPECT_EQ(o.name, "untouched");
    // An object keeps the catalogue it found while none runs any more.
    lnsutils_testing::RunCatalogueOf(kTypes);
    // This first call ties `types` to the catalogue now running; after it stops, the same object
    // still answers type 1 with factor 10.
    ASSERT_TRUE(types.KD_GetSNVTypeScaleProperties(1));
    lns::StopResourceCatalog();
    EXPECT_TRUE(types.KD_GetSNVTypeScaleProperties(1, 0, &o.factor));
    EXPECT_EQ(o.factor, 10);
}

TEST_F(NvTypesTest, LateBoundOutputsComeBackAndUntouchedOnesStay) {
    // Arguments follow the direct call's order: type, field, factor, resolution, range_min,
    // range_max, offset, length, name. The Missing field behaves as field 0, since T_tenth's
    // values come back.
    std::vector<runtime::Variant> args{runtime::Variant(int16_t{1}), runtime::Variant::Missing(), runtime::Variant(int32_t{0}),
                                       runtime::Variant(0.0F), runtime::Variant(0.0F), runtime::Variant(0.0F),
                                       runtime::Variant(0.0F), runtime::Variant(uint8_t{0}), runtime::Variant("")};
    ASSERT_TRUE(types.Call("KD_GetSNVTypeScaleProperties", args).ToBool());
    EXPECT_EQ(args[2].ToInt32(), 10);
    EXPECT_FLOAT_EQ(args[5].ToSingle(), 6553.5F);
    EXPECT_EQ(args[7].ToByte(), 2);
    EXPECT_EQ(args[8].ToString(), "T_tenth");

    // T_float is a float type, which is not scaled, so the factor passed in by reference keeps its
    // 42.
    std::vector<runtime::Variant> floating{runtime::Variant(int16_t{7}), runtime::Variant(int16_t{0}),
                                           runtime::Variant(int32_t{42})};
    ASSERT_TRUE(types.Call("KD_GetSNVTypeScaleProperties", floating).ToBool());
    EXPECT_EQ(floating[2].ToInt32(), 42);

    // The third late-bound argument is the unit symbol, the first output of the unit call.
    std::vector<runtime::Variant> unit{runtime::Variant(int16_t{2}), runtime::Variant(int16_t{0}), runtime::Variant("")};
    ASSERT_TRUE(types.Call("KD_GetSNVTypeUnitProperties", unit).ToBool());
    EXPECT_EQ(unit[2].ToString(), "%");
}

// No fixture is used here: the standard catalogue is started by hand and stopped at the end. A
// factor of 2 with a range of 100, as for SNVT_lev_cont, means steps of 0.5 up to 100.
TEST(StandardNvTypes, TheTypesTheSwitchListsScaleAsItsPresetsSay) {
    testing_support::TempDir home;
    lns::RunResourceCatalog();
    KD_NvTypes types;
    struct Case {
        int16_t type;
        int32_t factor;
        float range_max;
        const char* unit;
    };
    const Case cases[] = {
        {21, 2, 100, "%"},       // SNVT_lev_cont
        {79, 1, 65535, "lux"},   // SNVT_lux
        {107, 10, 6553.5F, "s"}, // SNVT_time_sec
        {123, 1, 65535, "min"},  // SNVT_time_min
        {104, 50, 360, "°"},     // SNVT_angle_deg
    };
    for (const auto& c : cases) {
        int32_t factor = 0;
        float range_max = 0;
        std::string unit;
        ASSERT_TRUE(types.KD_GetSNVTypeScaleProperties(c.type, 0, &factor, nullptr, nullptr, &range_max));
        ASSERT_TRUE(types.KD_GetSNVTypeUnitProperties(c.type, 0, &unit));
        EXPECT_EQ(factor, c.factor) << c.type;
        EXPECT_FLOAT_EQ(range_max, c.range_max) << c.type;
        EXPECT_EQ(unit, c.unit) << c.type;
    }
    lns::StopResourceCatalog();
}

}  // namespace
