/*
 * Checks SetEntry and IsWritableEntry from outside: the exact bytes an edit produces, that what it
 * writes parses back to the same value through ProfileData, and that entries which could not read
 * back are refused. The cases spell out the rules: line endings, byte-order mark and Windows-1252
 * encoding are kept where they can be, comments and other lines stay as they were, and only the
 * first of two sections or keys equal without letter case is changed.
 */
#include "platform/profile/editor.h"

#include <gtest/gtest.h>

#include "platform/profile/profile_data.h"

namespace profile {
namespace {

// One edit: the file before, the section, key and data given to SetEntry, and the exact text
// expected after it; what names the case when it fails.
struct EditCase {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    std::string data;
    std::string after;
};

TEST(EditorTest, SetEntryChangesOnlyWhatItMust) {
    const EditCase cases[] = {
        {"new file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"value replaced, key keeps its spelling, comments stay",
         "; top\n[A]\n  Key = 1 ; old\n;c=3\ny=2\n", "a", "KEY", "5",
         "; top\n[A]\nKey=5\n;c=3\ny=2\n"},
        {"new key after the section's last line, before its blank lines", "[A]\nx=1\n\n[B]\ny=2\n",
         "A", "z", "3", "[A]\nx=1\nz=3\n\n[B]\ny=2\n"},
        {"new key in an empty section", "[A]\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n[B]\r\n"},
        {"new section after a last line without line end", "[A]\r\nx=1", "B", "k", "v",
         "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"new section after a last line ending in a bare CR", "[A]\r\nx=1\r", "B", "k", "v",
         "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"a CR inside the last line stays when its bare CR ending is completed", "[A]\nx=1\r\r",
         "B", "k", "v", "[A]\nx=1\r\r\n[B]\nk=v\n"},
        {"new key after a last line without line end", "[A]\nx=1", "A", "k", "v",
         "[A]\nx=1\nk=v\n"},
        {"only the first of two equal sections", "[A]\nk=1\n[a]\nk=2\n", "A", "k", "3",
         "[A]\nk=3\n[a]\nk=2\n"},
        {"only the first of two equal keys", "[A]\nk=1\nK=2\n", "A", "k", "3", "[A]\nk=3\nK=2\n"},
        {"line without = is not the key", "[A]\nk\n", "A", "k", "1", "[A]\nk\nk=1\n"},
        {"entries before the first section are not the section's", "k=0\n[A]\n", "A", "k", "1",
         "k=0\n[A]\nk=1\n"},
        {"empty data", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2", "\xEF\xBB\xBF[A]\nk=2\n"},
        {"Windows-1252 file stays so", "[A]\nk=\xE4\nm=1\n", "A", "m", "\xC3\xB6 \xE2\x82\xAC",
         "[A]\nk=\xE4\nm=\xF6 \x80\n"},
        {"Windows-1252 file becomes UTF-8 for a character it lacks", "[A]\r\nk=\xE4\r\n", "A", "m",
         "\xCE\xA9", "[A]\r\nk=\xC3\xA4\r\nm=\xCE\xA9\r\n"},
        // Written as Windows-1252 the bytes would be valid UTF-8 and read back as something else.
        {"Windows-1252 file becomes UTF-8 where its bytes would read as UTF-8", "[A]\nk=\xE9\n",
         "A", "k", "\xC3\x83\xC2\xA9", "[A]\nk=\xC3\x83\xC2\xA9\n"},
        {"Windows-1252 file whose only odd byte is overwritten", "[A]\na=\xC3\xA9\nb=\xE9\n", "A",
         "b", "x", "[A]\na=\xC3\x83\xC2\xA9\nb=x\n"},
    };
    // SetEntry's answer is compared with a string, so a refused edit, which gives nothing, fails
    // here too.
    for (const EditCase& c : cases) {
        EXPECT_EQ(SetEntry(c.before, c.section, c.key, c.data), c.after) << c.what;
    }
}

// Every write goes to a file with two sections, and B's y must still read 2 afterwards, so an edit
// in A or a new section leaves the other section whole.
TEST(EditorTest, WrittenEntriesReadBack) {
    const std::string before = "[A]\nx=1\n[B]\ny=2\n";
    struct Case {
        const char* section;
        const char* key;
        std::string data;
        std::string read;
    };
    // Data with blanks around it reads back trimmed unless it is quoted; '=' and ';' inside data
    // are kept, and a section name holding '[' or a key holding ']' still read back.
    const Case cases[] = {
        {"A", "x", "  blanks  ", "blanks"},
        {"A", "x", "\"  blanks  \"", "  blanks  "},
        {"B", "new", "a=b;c", "a=b;c"},
        {"a[b", "k]", "v", "v"},
        {"R\xC3\xA4ume", "K\xC3\274che", "\xE2\x82\xAC", "\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        const auto after = SetEntry(before, c.section, c.key, c.data);
        ASSERT_TRUE(after) << c.section << "/" << c.key;
        const ProfileData data = ProfileData::Parse(*after);
        const std::optional<std::string_view> value = data.Find(c.section, c.key);
        ASSERT_TRUE(value) << c.section << "/" << c.key;
        EXPECT_EQ(*value, c.read);
        EXPECT_EQ(*data.Find("B", "y"), "2");
    }
}

// Each triple could not read back as written: an empty name, blanks at an edge, a character that
// would end a section name or start a comment, section or key, an '=' in the key, a line break in
// the data, or bytes that are not UTF-8.
TEST(EditorTest, EntriesThatWouldNotReadBackAreRefused) {
    struct Case {
        std::string section, key, data;
    };
    const Case refused[] = {
        {"", "k", "v"},     {"A", "", "v"},       {" A", "k", "v"},   {"A", "k ", "v"},
        {"A]", "k", "v"},   {"A\nB", "k", "v"},   {"A", "k=x", "v"},  {"A", ";k", "v"},
        {"A", "[k", "v"},   {"A", "k", "v\n[B]"}, {"A", "k", "v\rw"}, {"A", "k", "\xE4"},
        {"\xE4", "k", "v"}, {"A", "k\xFF", "v"},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(IsWritableEntry(c.section, c.key, c.data))
            << c.section << "/" << c.key << "/" << c.data;
        // A refused entry makes SetEntry give nothing rather than a changed file.
        EXPECT_FALSE(SetEntry("[A]\nk=1\n", c.section, c.key, c.data));
    }
}

}  // namespace
}  // namespace profile
