// The fan level the fan output stands for, on its own: the rounding of every row, and texts
// and numbers of levels that give no level.
#include <gtest/gtest.h>

#include "plugins/cmdmodule/fan_level.h"

namespace {

TEST(FanLevel, TheOutputRoundsUpToTheNextStepOfTheLevels) {
    const struct {
        int32_t Levels;
        const char* Output;
        const char* Shown;
    } cases[] = {
        {1, "0.0 0", "0"},    {1, "0.5 1", "1"},    {1, "100.0 1", "1"},  {2, "50.0 1", "1"},
        {2, "50.5 1", "2"},   {2, "100.0 1", "2"},  {3, "33.0 1", "1"},   {3, "33.5 1", "2"},
        {3, "66.0 1", "2"},   {3, "66.5 1", "3"},   {3, "99.0 1", "3"},   {3, "99.5 1", "3"},
        {3, "100.0 1", "3"},  {1, "0.0 -1", "auto"}, {3, "55.0 -1", "auto"}, {0, "0.0 -1", "auto"},
        {2, "75.0", "2"},     // no state: taken as 0
        {2, "  60   0 ", "2"},
        {200, "0.5 1", "1"},  // the step is 1: every half percent a level
        {200, "100.0 1", "200"},
        // The step of 28 for seven levels ends at 196: what lies above is still the top level.
        {7, "84.0 1", "6"},   {7, "84.5 1", "7"},   {7, "98.0 1", "7"},   {7, "98.5 1", "7"},
        {7, "100.0 1", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Levels) + " levels, \"" + c.Output + "\"");
        EXPECT_EQ(FanLevelText(c.Levels, c.Output), c.Shown);
    }
}

TEST(FanLevel, NoLevelWithoutNumbersOrLevels) {
    const struct {
        int32_t Levels;
        const char* Output;
    } cases[] = {
        {3, ""},      {3, "x y"},     {3, "50 y"},     {3, "-5 7"}, {3, "99999 1"},
        {3, "1 2 3"}, {3, "50,5 1"},  {3, "nan 1"},    {3, "1e999 1"},
        {0, "50.0 1"}, {201, "50.0 1"}, {255, "50.0 1"}, {-1, "50.0 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Levels) + " levels, \"" + c.Output + "\"");
        EXPECT_EQ(FanLevelText(c.Levels, c.Output), "");
    }
}

}  // namespace
