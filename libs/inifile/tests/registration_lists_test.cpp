/*
 * Covers the registration lists and exception rules of VQ_IniFil, read from plugin_rules.ini and
 * plugin_20only.ini. The index lookups read 1.0 entries before the 2.0 lines. A template name can
 * hold a list of numbers. Per-command rules decide whether an object of a program id is a
 * registration exception. The three program-id constants stand for the template names written
 * beside them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/inifile/tests/ini_fixtures.h"
#include "libs/inifile/vq_inifil.h"

using namespace ini_fixtures;

namespace {

const std::string kA = "9FFFFF0500000401";        // OccA
const std::string kB = "9FFFFF0500000402";        // OccB, substituted by OccA
const std::string kC = "9FFFFF0500000403";        // OccNoNeuron, no rule of its own here

TEST(RegistrationLists, OnePointZeroEntriesThenTheTwoPointZeroLineOfTheIndex) {
    auto rules = ReaderOf(DataPath("plugin_rules.ini"));
    EXPECT_EQ(rules->VqIniGetLmOIndex10(2, 1), 4);
    EXPECT_EQ(rules->VqIniGetLmOIndex10(3, 1), -1);  // 1.0 list ends; line 1 of 2.0 has 2 fields
    EXPECT_EQ(rules->VqIniGetLmOIndex10(1, 3), -1);  // no third 2.0 line

    auto only20 = ReaderOf(DataPath("plugin_20only.ini"));
    EXPECT_EQ(only20->VqIniGetLmOIndex10(2, 1), 4);  // line 1 whatever its key
    EXPECT_EQ(only20->VqIniGetLmOIndex10(1, 2), 2);
    EXPECT_EQ(only20->VqIniGetLmOIndex10(3, 1), -1);
    // A field number of 0 is rejected with error number 9 rather than answered with -1.
    EXPECT_EQ(ErrorNumberOf([&] { only20->VqIniGetLmOIndex10(1, 0); }), 9);
}

TEST(RegistrationLists, TheListOfANameHoldsItsNumbers) {
    auto reader = ReaderOf(DataPath("plugin_rules.ini"));
    // An unknown or empty name gives an empty vector, not an error, so callers can iterate without
    // checking.
    EXPECT_EQ(reader->VqIniGetLmOIndices20("OccB"), (std::vector<int32_t>{1, 4}));
    EXPECT_TRUE(reader->VqIniGetLmOIndices20("Nobody").empty());
    EXPECT_TRUE(reader->VqIniGetLmOIndices20("").empty());
}

TEST(RegistrationExceptions, RulesNameTemplatesObjectsAndInversion) {
    struct Case {
        int16_t command;
        std::string programId;
        int16_t object;
        bool exception;
        const char* why;
    };
    // Each why text gives the form of the rule it tests. An inverted rule answers true for every
    // object it does not register. That is why an unknown program id, which examines no item, gets
    // true under command 14 and false under command 13.
    const Case cases[] = {
        {13, kA, 0, true, "A:0.2 lists 0"},
        {13, kA, 2, true, "A:0.2 lists 2"},
        {13, kA, 1, false, "A:0.2 does not list 1"},
        {14, kA, 2, false, "i|A:2 registers only object 2"},
        {14, kA, 1, true, "i|A:2 leaves out object 1"},
        {14, kB, 2, true, "i|A:2 leaves out every object of another template"},
        {15, kB, 5, true, "A~i:x with B substituted by A"},
        {15, kC, 5, false, "A~i:x without a substitution for C"},
        {16, kA, 1, false, "i|x|A:1: inverted, only the items after the last | count"},
        {16, kA, 2, true, "i|x|A:1: inverted"},
        {17, kA, 1, true, "x|i|A:1: not inverted"},
        {18, kB, 3, true, "B:1 does not match, then ~I substitutes B by A, A:3 matches"},
        {18, kB, 1, true, "B:1 matches before the substitution"},
        {19, kA, 7, true, "X in capitals stands for every object"},
        {20, kA, 1, false, "a rule without | is never inverted"},
        {13, "UNKNOWN", 0, false, "a program id without template: no item is examined"},
        {14, "UNKNOWN", 0, true, "... and an inverted rule answers True"},
        {99, kA, 0, false, "no rule for the command"},
    };
    // One reader answers every case, so a case that fails shows its why text through SCOPED_TRACE.
    auto reader = ReaderOf(DataPath("plugin_rules.ini"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(reader->VqIniIsPlugInRegException10(c.command, c.programId, c.object), c.exception);
    }
}

}  // namespace
