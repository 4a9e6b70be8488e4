/*
 * Tests gLoadResString, which looks up text id plus the shared language offset: 0 gives the
 * English texts, 1000 the German ones and 2000 nothing. Ids without a text give the empty string.
 * TearDown puts the offset back to 0, since it is global and would otherwise carry over into later
 * tests.
 */
#include <gtest/gtest.h>

#include "libs/lnsutils/M_Resources.h"

namespace {

using M_Resources::gintLanguageOffset;
using M_Resources::gLoadResString;

class ResourcesTest : public ::testing::Test {
protected:
    void TearDown() override { gintLanguageOffset() = 0; }
};

TEST_F(ResourcesTest, TextsFollowTheLanguageOffset) {
    struct Case {
        int16_t offset;
        int16_t id;
        const char* text;
    };
    const Case cases[] = {
        {0, 1005, "State"},
        {1000, 1005, "Status"},
        {2000, 1005, ""},
        {0, 1014, "Close"},
        {1000, 1014, "Schließen"},
        {1000, 1030, "Die Applikation konnte nicht geladen werden !"},
        {0, 1037, "An unexpected error occurred."},
        {0, 1015, ""},  // no text between the window's and the loader's
        {0, 999, ""},
    };
    for (const auto& c : cases) {
        gintLanguageOffset() = c.offset;
        EXPECT_EQ(gLoadResString(c.id), c.text) << c.id << " offset " << c.offset;
    }
}

// A piece of 0 is taken as piece 1 and written back into the reference argument.
TEST_F(ResourcesTest, PieceZeroIsWrittenBackAsOne) {
    int16_t piece = 0;
    EXPECT_EQ(gLoadResString(1003, piece), "Name");
    EXPECT_EQ(piece, 1);
    piece = 2;
    EXPECT_EQ(gLoadResString(1003, piece), "");  // the library's texts have one piece
}

TEST_F(ResourcesTest, AnIdThatOverflowsWithTheOffsetGivesTheEmptyText) {
    // 32767 + 1000 and -32000 - 1000 both fall outside int16_t, and the expected answer in both
    // cases is the empty text.
    gintLanguageOffset() = 1000;
    EXPECT_EQ(gLoadResString(32767), "");
    gintLanguageOffset() = -1000;
    EXPECT_EQ(gLoadResString(-32000), "");
}

}  // namespace
