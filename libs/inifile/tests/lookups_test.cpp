/*
 * Checks how the program-id index and text lookups of VQ_IniFil resolve a key in a table section.
 * The 1.0 table of the program id's template is read first. Only a missing or -1 entry there hands
 * over to the 2.0 table, which follows at most one substitution step. All cases read
 * plugin_lookup.ini and use the table name kCps, whose trailing blank is part of the name.
 */
#include <gtest/gtest.h>

#include <string>

#include "libs/inifile/tests/ini_fixtures.h"
#include "libs/inifile/vq_inifil.h"

using namespace ini_fixtures;

namespace {

// The trailing blank belongs to the table name: the same text without it finds no section at all.
const std::string kCps = "TORVA OccupancySensor CPs 1.0 ";
const std::string kA = "9FFFFF0500000401";       // 1.0 template 1, 2.0 OccA
const std::string kB = "9FFFFF0500000402";       // 1.0 template 2, 2.0 OccB
const std::string kNoNeuron = "9FFFFF0500000403"; // 2.0 only, substituted by OccB

TEST(Lookups, IndexColumnsFallBackFromOnePointZeroToTwoPointZero) {
    struct Case {
        const char* key;
        std::string programId;
        int16_t position;
        int16_t expected;
        const char* why;
    };
    const Case cases[] = {
        {"OccIndicator", kA, 1, 5, "1.0 table of template 1"},
        {"OccIndicator", kA, 2, 2, "second column"},
        {"OccIndicator", kA, 3, 0, "a missing column is 0, not -1"},
        {"NotUsed", kA, 1, 0, "0 in 1.0 does not reach 2.0 (which has 77)"},
        {"Delegated", kA, 1, 11, "-1 in 1.0 hands over to 2.0"},
        {"Only20", kA, 1, 12, "missing in 1.0, found in 2.0"},
        {"OccIndicator", kB, 1, 9, "template 2's table, not template 1's"},
        {"OwnB", kNoNeuron, 1, 21, "one substitution step: OccNoNeuron -> OccB"},
        {"Only20", kNoNeuron, 1, -1, "the rule OccB -> OccA is not followed"},
        {"LowerKey", "9fffff05000004ff", 1, 41, "case differs from the 1.0 id: 2.0 answers"},
        {"OccIndicator", "9fffff0500000401", 1, -1, "in neither list"},
        {"OccIndicator", "UNKNOWN", 1, -1, "unknown program id"},
    };
    auto reader = ReaderOf(DataPath("plugin_lookup.ini"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Position picks a comma column, counted from 1. A present entry with too few columns
        // answers 0, while an entry absent from both lists answers -1.
        EXPECT_EQ(reader->XIndex10ByProgramId(c.key, kCps, c.programId, c.position), c.expected);
    }
}

// An empty 1.0 text counts as absent and the 2.0 table is asked. When neither has the key, the
// answer is an empty string, not an error.
TEST(Lookups, TextLookupsFallBackOnEmptyText) {
    auto reader = ReaderOf(DataPath("plugin_lookup.ini"));
    EXPECT_EQ(reader->String10ByProgramId("Text", kCps, kA), "hello, world");
    EXPECT_EQ(reader->String10ByProgramId("Only20", kCps, kA), "12");
    EXPECT_EQ(reader->String10ByProgramId("Nothing", kCps, kA), "");
    EXPECT_EQ(reader->String20ByProgramId("OccIndicator", kCps, kA), "99");
}

TEST(Lookups, ATableNameCanBeSubstitutedByTheIndexLookupOnly) {
    // "Settings:OccA" is missing; the rule Settings -> "Settings Alt" leads to "Settings Alt:OccA".
    auto reader = ReaderOf(DataPath("plugin_lookup.ini"));
    // Only the index lookup follows the Settings rule, so the text lookup of the same key and
    // table answers empty.
    EXPECT_EQ(reader->XIndex20ByProgramId("Tabled", "Settings", kA, 2), 32);
    EXPECT_EQ(reader->String20ByProgramId("Tabled", "Settings", kA), "");
    // A real table name ends in a blank; its rule is written under the same name in the file.
    EXPECT_EQ(reader->XIndex20ByProgramId("nvoAlt", "TORVA OccupancySensor NVs 1.0 ", kA), 45);
}

TEST(Lookups, ATableNameWithoutItsTrailingBlankFindsNothing) {
    auto reader = ReaderOf(DataPath("plugin_lookup.ini"));
    const std::string withoutBlank = "TORVA OccupancySensor CPs 1.0";
    // Both the index and the text lookup miss here, because the section name is matched with its
    // blank.
    EXPECT_EQ(reader->XIndex10ByProgramId("OccIndicator", withoutBlank, kA), -1);
    EXPECT_EQ(reader->String10ByProgramId("OccIndicator", withoutBlank, kA), "");
    // ... and the section spelled without the blank is not read by the proper name either.
    EXPECT_EQ(reader->XIndex10ByProgramId("NoBlankKey", kCps, kA), -1);
}

// Program id "P" belongs to DeviceTemplate_1, so the 1.0 section is the table "T " joined to
// ":DeviceTemplate_1". Column 1 fits in int16_t. Column 2, 70000, does not, and it raises error
// number 6 instead of being clipped.
TEST(Lookups, OutOfRangeNumbersReachTheCaller) {
    testing_support::TempDir dir;
    WriteText(dir.path() / "p.ini",
              "[Device Templates 1.0]\nDeviceTemplate_1=P,n,x\n[T :DeviceTemplate_1]\nBig=1,70000\n");
    auto reader = ReaderOf((dir.path() / "p.ini").string());
    EXPECT_EQ(reader->XIndex10ByProgramId("Big", "T ", "P", 1), 1);
    EXPECT_EQ(ErrorNumberOf([&] { reader->XIndex10ByProgramId("Big", "T ", "P", 2); }), 6);
}

}  // namespace
