/*
 * Checks LnsPathParser: splitting an object path into network, system, subsystem, device and
 * object with a part count, joining the parts back, and creating the parser by its prog id. Parse
 * wraps SplitObjectPath into a Split value, so each case is a single equality check.
 */
#include <gtest/gtest.h>

#include "libs/utilities/LnsPathParser.h"
#include "platform/automation/class_table.h"
#include "platform/runtime/errors.h"

namespace {

struct Split {
    std::string network, system, subsystem, device, object;
    // Starts at -1, so a parser that leaves count untouched fails the comparison.
    int16_t count = -1;
    bool operator==(const Split&) const = default;
};

Split Parse(std::string_view path) {
    Split s;
    LnsPathParser().SplitObjectPath(path, s.network, s.system, s.subsystem, s.device, s.object,
                                    s.count);
    return s;
}

TEST(LnsPathParser, SplitsEachShapeOfPath) {
    // Parts past the fifth are dropped but still counted (7). An empty part between backslashes
    // keeps its place, and spaces around a part are kept.
    const std::vector<std::pair<std::string, Split>> cases{
        {"Demo\\Demo\\Building.Floor1\\OccSensor 1\\Occupancy Sensor",
         {"Demo", "Demo", "Building.Floor1", "OccSensor 1", "Occupancy Sensor", 5}},
        {"Demo", {"Demo", "", "", "", "", 1}},
        {"Demo\\Sys", {"Demo", "Sys", "", "", "", 2}},
        {"", {"", "", "", "", "", 0}},
        // Through an automation call the parts come with "/".
        {"Demo/Demo/Building/Dev/Obj", {"Demo", "Demo", "Building", "Dev", "Obj", 5}},
        // With "\" present, "/" belongs to a name.
        {"Net\\Sys\\A/B\\Dev\\Obj", {"Net", "Sys", "A/B", "Dev", "Obj", 5}},
        {"a\\b\\c\\d\\e\\f\\g", {"a", "b", "c", "d", "e", 7}},
        {"Net\\\\Sub", {"Net", "", "Sub", "", "", 3}},
        {" Net \\x", {" Net ", "x", "", "", "", 2}},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(Parse(path), expected) << path;
}

TEST(LnsPathParser, OldValuesOfTheOutputsAreCleared) {
    Split s{"old", "old", "old", "old", "old", 9};
    LnsPathParser().SplitObjectPath("Net", s.network, s.system, s.subsystem, s.device, s.object,
                                    s.count);
    EXPECT_EQ(s, (Split{"Net", "", "", "", "", 1}));
}

TEST(LnsPathParser, JoinIsTheReverseOfSplit) {
    LnsPathParser parser;
    const std::string path = parser.JoinObjectPath("Demo", "Demo", "Building.Floor1", "Dev 1", "Obj");
    EXPECT_EQ(path, "Demo\\Demo\\Building.Floor1\\Dev 1\\Obj");
    EXPECT_EQ(Parse(path), (Split{"Demo", "Demo", "Building.Floor1", "Dev 1", "Obj", 5}));
    EXPECT_EQ(parser.JoinObjectPath("Demo", "Sys", "", "", ""), "Demo\\Sys");
    // A part holding a backslash could not be split back into the same parts, so joining it
    // throws.
    EXPECT_THROW(parser.JoinObjectPath("De\\mo", "", "", "", ""), runtime::AutomationError);
}

TEST(LnsPathParser, IsCreatedByItsProgId) {
    // The class must be registered before CreateObject can find it by prog id.
    RegisterLnsPathParserClass();
    EXPECT_TRUE(std::dynamic_pointer_cast<LnsPathParser>(
        automation::CreateObject(kLnsPathParserProgId)));
}

}  // namespace
