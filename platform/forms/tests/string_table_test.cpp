/*
 * Checks the string table in two ways. One half looks texts up by numeric id in a compiled table.
 * The other half uses ParseStringTable, which reads tab-separated id/text lines into entries
 * sorted by id and refuses malformed input with an InvalidCall error whose description names the
 * offending line or the duplicated id.
 */
#include <gtest/gtest.h>

#include "platform/forms/string_table.h"
#include "platform/runtime/errors.h"
#include "string_tables/forms_test_strings.h"

namespace {

using namespace forms;

TEST(StringTableTest, CompiledTableFindsTextsById) {
    const StringTable& table = string_tables::forms_test_strings();
    EXPECT_EQ(table.Count(), 5u);
    // Find returns an optional, so an id stored with empty text (1000) is told apart from an id
    // that is not stored at all (1375, -1).
    EXPECT_EQ(table.Find(1374), "OK¦Cancel¦Apply");
    EXPECT_EQ(table.Find(2374), "OK¦Abbrechen¦Übernehmen");
    EXPECT_EQ(table.Find(1420), "One or more values are out of range !¶¶Please check the red marked values.");
    EXPECT_EQ(table.Find(1000), "");  // present but empty
    EXPECT_EQ(table.Find(1001), "Configuration\twith a tab inside");
    EXPECT_FALSE(table.Find(1375).has_value());
    EXPECT_FALSE(table.Find(-1).has_value());
}

TEST(StringTableTest, ParsingSortsAndAcceptsBomAndLineEnds) {
    // The lines arrive out of order and use both line ends, with a comment line, a blank line and
    // a last line without a newline; only the three id lines survive, ordered 10, 20, 30.
    const auto entries = ParseStringTable("\xEF\xBB\xBF" "20\tb\n10\ta\r\n# note\n\n30\tc");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (std::pair<int32_t, std::string>{10, "a"}));
    EXPECT_EQ(entries[1].first, 20);
    EXPECT_EQ(entries[2], (std::pair<int32_t, std::string>{30, "c"}));
}

// Each input must be refused as a whole, even when earlier lines are valid, and the error text
// must contain the second string of its pair.
TEST(StringTableTest, MalformedFilesAreRefusedWithTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1\tok\n1000 no tab\n", "line 2"},
        {"x1\ttext\n", "line 1"},
        {"70000\ttoo big\n", "line 1"},
        {"123456\tlong id\n", "line 1"},
        {"\tno id\n", "line 1"},
        {"1\tok\n2\tbad \xC3\x28 byte\n", "line 2"},
        {"5\ta\n5\tb\n", "id 5 is used twice"},
    };
    // SCOPED_TRACE tags any failure with the input that caused it.
    for (const auto& [text, where] : cases) {
        SCOPED_TRACE(text);
        try {
            ParseStringTable(text);
            ADD_FAILURE() << "accepted";
        } catch (const runtime::AutomationError& e) {
            EXPECT_EQ(e.Number, runtime::err::InvalidCall);
            EXPECT_NE(e.Description.find(where), std::string::npos) << e.Description;
        }
    }
}

}  // namespace
