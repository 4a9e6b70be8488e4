/*
 * Checks the read side of the profile functions: GetString, GetSection and GetSectionNames against
 * sample files and files written on the fly, and ProfileData::Parse against text held in memory.
 * Fixture finds the sample files beside the sources, and TempDir with WriteBytes builds files in
 * whatever layout a test needs. Cases are kept in tables and run in loops, and each failure is
 * labelled with its section and key or with the parsed text, so one broken row does not hide the
 * others. The expectations pin down trimming, quote removal, case-blind names, which duplicate
 * wins, missing files and the two encodings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/profile.h"
#include "platform/profile/profile_data.h"
#include "platform/profile/tests/test_files.h"
#include "platform/testing/temp_home.h"

namespace profile {
namespace {

using profile_testing::Fixture;
using profile_testing::WriteBytes;
using testing::ElementsAre;

// Every row passes "<default>" as the fallback, so a missing key can be told apart from a key that
// is present with an empty value.
TEST(ProfileReadTest, ValuesOfTheFirstSectionAndKeyWithBlanksAndQuotesDropped) {
    const std::string file = Fixture("basic.ini").string();
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Each row asks for a key the way a caller would, and the expected text shows which line of
    // basic.ini answers. For example, "Dup" gives "first" even though the section also holds
    // "DUP=second".
    const Case cases[] = {
        {"General", "Version", "2.0"},
        {"GENERAL", "version", "2.0"},            // letter case of both names
        {"General", "Name", "Occupancy sensor"},  // blanks around key and value
        {"General", "Quoted", "  padded  "},      // quotes keep the blanks
        {"General", "HalfQuoted", "\"open"},      // one quote is no pair
        {"General", "Empty", ""},                 // present but empty: not the default
        {"General", "Path", "C:\\Torva\\help.chm ; not a comment"},
        {"General", "Equation", "a=b"},             // cut at the first "="
        {"General", "Dup", "first"},                // first of two equal keys
        {"General", "Extra", "<default>"},          // only in the repeated [general]
        {"General", "NoEquals line", "<default>"},  // a line without "=" is no entry
        {"General", "; a comment line", "<default>"},
        {"General", "Missing", "<default>"},
        {"Devices", "Count", "3"},
        {"Spaced Name", "key", "spaced"},  // blanks inside the brackets, text after
        {" General ", " Version ", "2.0"},  // names asked for are trimmed like the file's
        {"", "orphan", "<default>"},       // before the first section
        {"Nowhere", "Version", "<default>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetString(file, c.section, c.key, "<default>"), c.expected)
            << c.section << "/" << c.key;
    }
    // Without a fallback argument, a missing key reads as the empty string.
    EXPECT_EQ(GetString(file, "General", "Missing"), "");
}

TEST(ProfileReadTest, SectionLinesAndNames) {
    const std::string file = Fixture("basic.ini").string();
    // GetSection returns the section's lines in file order, including comments and lines without
    // "=", and both duplicates. Blanks around the "=" are dropped, but quotes are kept. Extra is
    // missing from the list because only the first [general] section counts.
    EXPECT_THAT(GetSection(file, "general"),
                ElementsAre("Version=2.0", "Name=Occupancy sensor", "Quoted=\"  padded  \"",
                            "HalfQuoted=\"open", "Empty=", "; a comment line", ";indented comment",
                            "NoEquals line", "Path=C:\\Torva\\help.chm ; not a comment",
                            "Equation=a=b", "Dup=first", "DUP=second"));
    EXPECT_THAT(GetSection(file, "Devices"), ElementsAre("Count=3"));
    EXPECT_TRUE(GetSection(file, "Nowhere").empty());
    // Each section is named once, in the spelling of its first header, so the repeated [general]
    // adds no name; asking for "general" above still matched.
    EXPECT_THAT(GetSectionNames(file), ElementsAre("General", "Devices", "Spaced Name"));
}

// Where a section's lines end and which of two equal keys counts, in the layouts that move
// those borders: no line end after the last line, CR LF, a section repeated, the same key in
// two sections, entries before the first section.
TEST(ProfileReadTest, EachSectionHasItsOwnLinesAndEntries) {
    struct Case {
        const char* text;
        const char* section;
        std::vector<std::string> lines;
        const char* key;
        // nullopt means Find must report the key as absent from that section.
        std::optional<std::string_view> value;
    };
    // Trace of the second row: the CR belongs to the line end, and [B] closes A, so A holds only
    // "k=1" and x is not found there. Asked as "b"/"X", the same text finds "2" in B. In the rows
    // with [a], the repeated header adds nothing to A. In the last row, the "k=0" line before any
    // section is ignored, the blank line is not kept, and of k and K the first wins.
    const Case cases[] = {
        {"[A]", "A", {}, "k", std::nullopt},
        {"[A]\r\nk=1\r\n[B]\r\nx=2", "A", {"k=1"}, "x", std::nullopt},
        {"[A]\r\nk=1\r\n[B]\r\nx=2", "b", {"x=2"}, "X", "2"},
        {"[A]\nk=1\n[B]\nk=2\n", "B", {"k=2"}, "k", "2"},
        {"[A]\nk=1\n[a]\nk=2\nj=3\n[B]\n j = \"4\" \n", "A", {"k=1"}, "j", std::nullopt},
        {"[A]\nk=1\n[a]\nk=2\nj=3\n[B]\n j = \"4\" \n", "B", {"j=\"4\""}, "J", "4"},
        {"k=0\n[A]\n\n;c\nk=1\nK=2\nother\n", "A", {";c", "k=1", "K=2", "other"}, "k", "1"},
    };
    for (const Case& c : cases) {
        // PrintToString escapes CR and LF, so the trace shows the exact layout of a failing row.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " [" + c.section + "]");
        // Parse works on text in memory, so these rows need no files.
        const ProfileData data = ProfileData::Parse(std::string_view(c.text));
        EXPECT_EQ(data.Lines(c.section), c.lines);
        EXPECT_EQ(data.Find(c.section, c.key), c.value);
    }
}

// A missing file, a missing folder, a folder itself and the empty path all read like an empty
// file: the fallback, no lines and no names.
TEST(ProfileReadTest, MissingFileReadsAsEmpty) {
    testing_support::TempDir dir;
    for (const std::string& file :
         {(dir.path() / "none.ini").string(), (dir.path() / "no/such/dir.ini").string(),
          dir.path().string(), std::string()}) {
        EXPECT_EQ(GetString(file, "A", "k", "dflt"), "dflt") << file;
        EXPECT_TRUE(GetSection(file, "A").empty());
        EXPECT_TRUE(GetSectionNames(file).empty());
    }
}

// Both fixtures must give identical results, and every expected text is UTF-8, so the reader hands
// back UTF-8 whichever of the two encodings the file was in.
TEST(ProfileReadTest, Utf8WithByteOrderMarkAndWindows1252ReadAlike) {
    for (const char* name : {"utf8_bom_crlf.ini", "cp1252_crlf.ini"}) {
        const std::string file = Fixture(name).string();
        SCOPED_TRACE(name);
        // Umlauts fold too: [Räume] is found as "RÄUME".
        EXPECT_EQ(GetString(file, "R\xC3\x84UME", "K\xC3\234CHE"),
                  "Gr\xC3\xB6\xC3\237e \xE2\x82\xAC");
        // "Last" sits on the final line, which has no line end after it, and must still be read.
        EXPECT_EQ(GetString(file, "R\xC3\xA4ume", "Last"), "no line end");
        EXPECT_THAT(GetSectionNames(file), ElementsAre("R\xC3\xA4ume"));
        EXPECT_THAT(
            GetSection(file, "R\xC3\xA4ume"),
            ElementsAre("K\xC3\274che=Gr\xC3\xB6\xC3\237e \xE2\x82\xAC", "Last=no line end"));
    }
}

// Shows that no fixed buffer cuts a long value or a long section: a 2000-character value and a
// section of 3000 lines.
TEST(ProfileReadTest, LongValuesAndSectionsComeBackWhole) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "long.ini";
    std::string value(2000, 'x');
    // The value cycles a to z, so a cut or shifted copy shows up as a mismatch rather than as
    // another run of the same letter.
    std::generate(value.begin(), value.end(),
                  [n = 0]() mutable { return static_cast<char>('a' + n++ % 26); });
    std::string content = "[Long]\r\nValue=" + value + "\r\n[Many]\r\n";
    for (int i = 0; i < 3000; ++i)
        content += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    WriteBytes(path, content);

    EXPECT_EQ(GetString(path.string(), "Long", "Value"), value);
    EXPECT_THAT(GetSection(path.string(), "Long"), ElementsAre("Value=" + value));
    const auto many = GetSection(path.string(), "Many");
    // ASSERT ends the test here, so back() is never called on an empty result.
    ASSERT_EQ(many.size(), 3000u);
    EXPECT_EQ(many.back(), "Key2999=2999");
}

// A path written with "\" between its folders must still reach the file.
TEST(ProfileReadTest, BackslashesInThePathAreFolderSeparators) {
    testing_support::TempDir dir;
    WriteBytes(dir.path() / "a.ini", "[A]\nk=v\n");
    std::string windows_style = (dir.path() / "a.ini").string();
    std::replace(windows_style.begin(), windows_style.end(), '/', '\\');
    EXPECT_EQ(GetString(windows_style, "A", "k"), "v");
}

}  // namespace
}  // namespace profile
