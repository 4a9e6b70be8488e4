#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libs/inifile/tests/ini_fixtures.h"
#include "libs/inifile/vq_inifil.h"

using namespace ini_fixtures;

namespace {

struct ColumnCase {
    const char* key;
    int16_t position;
    int16_t index;
    const char* text;
};

TEST(ReaderCore, ReadsIndexAndTextColumnsOfAValue) {
    const ColumnCase cases[] = {
        {"Pair", 2, 7, " 7"},           // columns keep their leading blank as text
        {"Pair", 1, 5, "5"},
        {"Pair", 3, 0, ""},             // beyond the last column: 0, not -1
        {"LeadingComma", 1, 0, ""},     // an empty first column is 0, not "missing"
        {"Letters", 1, 0, "abc"},       // no number
        {"Half", 1, 4, "3.5"},          // halves to the even neighbour
        {"HalfEven", 1, 2, "2.5"},
        {"Empty", 1, -1, ""},           // an empty value reads like a missing one
        {"Missing", 1, -1, ""},
    };
    auto reader = ReaderOf(DataPath("core.ini"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.position));
        EXPECT_EQ(reader->VqIniGetIndex("General", c.key, c.position), c.index);
        EXPECT_EQ(reader->VqIniGetString("General", c.key, c.position), c.text);
    }
    EXPECT_EQ(reader->VqIniGetString2("general", "PAIR"), "5, 7");  // names ignore letter case
    EXPECT_EQ(reader->VqIniGetString2("General", "Quoted"), "  padded  ");
}

TEST(ReaderCore, AnIndexBeyondSixteenBitsRaisesOverflow) {
    auto reader = ReaderOf(DataPath("core.ini"));
    EXPECT_EQ(ErrorNumberOf([&] { reader->VqIniGetIndex("General", "Big"); }), 6);
    EXPECT_EQ(reader->VqIniGetString("General", "Big"), "40000");
}

TEST(ReaderCore, AMissingFileOrNameReadsAsEmptyWithoutErrors) {
    for (const std::string& name : {std::string("/no/such/folder/x.ini"), std::string()}) {
        SCOPED_TRACE(name);
        auto reader = ReaderOf(name);
        EXPECT_EQ(reader->VqIniGetIndex("General", "Pair"), -1);
        EXPECT_EQ(reader->VqIniGetString2("General", "Pair"), "");
        EXPECT_TRUE(reader->GetSectionValuesEx("General")->empty());
        EXPECT_TRUE(reader->GetSectionsEx()->empty());
        EXPECT_FALSE(reader->WriteIniEntry("General", "Pair", "1"));
    }
}

TEST(ReaderCore, KeyAndPositionDoNotShareACacheEntry) {
    // "DeviceTemplate_1" read whole and "DeviceTemplate_" read at position 10 name different
    // entries; the first read must not answer the second.
    testing_support::TempDir dir;
    const auto path = dir.path() / "plugin.ini";
    WriteText(path, "[Device Templates 1.0]\nDeviceTemplate_1=ONE,a,a.xif\nDeviceTemplate_10=TEN,j,j.xif\n");
    auto reader = ReaderOf(path.string());
    EXPECT_EQ(reader->VqIniGetString("Device Templates 1.0", "DeviceTemplate_1"), "ONE");
    std::string programId;
    reader->VqIniReadDvTEntry10(10, programId);
    EXPECT_EQ(programId, "TEN");
}

TEST(ReaderCore, ValuesAreCachedUntilTheFileNameChanges) {
    testing_support::TempDir dir;
    const std::string path = CopyFixture(dir, "core.ini");
    auto reader = ReaderOf(path);
    ASSERT_EQ(reader->VqIniGetString2("Comments", "Other"), "2");
    ASSERT_TRUE(reader->WriteIniEntry("Comments", "Other", "3"));

    EXPECT_EQ(reader->VqIniGetString2("Comments", "Other"), "2");
    reader->IniFilename(path);  // the same name keeps the caches
    EXPECT_EQ(reader->VqIniGetString2("Comments", "Other"), "2");

    reader->SuppressIniCaching(true);
    EXPECT_EQ(reader->VqIniGetString2("Comments", "Other"), "3");
    reader->SuppressIniCaching(false);
    EXPECT_EQ(reader->VqIniGetString2("Comments", "Other"), "2");  // the old entry serves again

    reader->IniFilename(path + ".other");
    reader->IniFilename(path);
    EXPECT_EQ(reader->VqIniGetString2("Comments", "Other"), "3");

    // A name that differs only in letter case is another name: the caches go with the old one.
    ASSERT_TRUE(reader->WriteIniEntry("Comments", "Other", "4"));
    EXPECT_EQ(reader->VqIniGetString2("Comments", "Other"), "3");
    std::string otherCase = path;
    otherCase.back() = 'I';  // ".inI", a file that does not exist
    reader->IniFilename(otherCase);
    EXPECT_EQ(reader->VqIniGetString2("Comments", "Other"), "");
    reader->IniFilename(path);
    EXPECT_EQ(reader->VqIniGetString2("Comments", "Other"), "4");
}

// With caching suppressed a reader sees a change made by another program (one that moves no
// shared count of our writes) at its very next read, however it reads.
TEST(ReaderCore, WithCachingSuppressedAnOutsideChangeIsReadAtOnce) {
    const auto first = [](const std::string& raw) { return raw.substr(0, raw.find('\0')); };
    struct Case {
        const char* what;
        std::function<std::string(VQ_IniFil&)> read;
        const char* before;
        const char* after;
    };
    const std::vector<Case> cases{
        {"a value", [](VQ_IniFil& r) { return r.VqIniGetString2("A", "k"); }, "1", "2"},
        {"a section's lines", [](VQ_IniFil& r) { return r.GetSectionValuesEx("A")->front(); }, "k=1", "k=2"},
        {"the section names", [](VQ_IniFil& r) { return r.GetSectionsEx()->front(); }, "A", "Z"},
        {"a section's raw list", [&](VQ_IniFil& r) { return first(r.GetSectionValues("A")); }, "k=1", "k=2"},
        {"the raw list of names", [&](VQ_IniFil& r) { return first(r.GetSections()); }, "A", "Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempDir dir;
        const auto path = dir.path() / "outside.ini";
        auto reader = ReaderOf(path.string());
        reader->SuppressIniCaching(true);
        ASSERT_TRUE(reader->WriteIniEntry("A", "k", "1"));  // through our functions: counted
        EXPECT_EQ(c.read(*reader), c.before);
        WriteText(path, "[Z]\nz=0\n[A]\nk=2\n");  // as a text editor writes it: not counted
        EXPECT_EQ(c.read(*reader), c.after);
    }
}

TEST(ReaderCore, SectionLinesLeaveOutCommentsAndAreCachedByNameWithoutCase) {
    testing_support::TempDir dir;
    const std::string path = CopyFixture(dir, "core.ini");
    auto reader = ReaderOf(path);
    const TextListRef lines = reader->GetSectionValuesEx("Comments");
    EXPECT_EQ(*lines, (TextList{"Name=;a value that starts with a semicolon", "Other=2"}));
    EXPECT_EQ(reader->GetSectionValuesEx("COMMENTS"), lines);  // the same list, not a copy

    // A missing section is cached as empty too, until the file name changes.
    const TextListRef missing = reader->GetSectionValuesEx("Later");
    EXPECT_TRUE(missing->empty());
    ASSERT_TRUE(reader->WriteIniEntry("Later", "Key", "1"));
    EXPECT_EQ(reader->GetSectionValuesEx("Later"), missing);
    reader->SuppressIniCaching(true);
    EXPECT_EQ(*reader->GetSectionValuesEx("Later"), TextList{"Key=1"});
}

TEST(ReaderCore, SectionNamesComeInFileOrderAndAreCached) {
    testing_support::TempDir dir;
    const std::string path = CopyFixture(dir, "core.ini");
    auto reader = ReaderOf(path);
    const TextListRef names = reader->GetSectionsEx();
    EXPECT_EQ(*names, (TextList{"General", "Comments"}));
    ASSERT_TRUE(reader->WriteIniEntry("Third", "Key", "1"));
    EXPECT_EQ(reader->GetSectionsEx(), names);
}

TEST(ReaderCore, RawListsEndEachEntryWithNulAndAreNeverCut) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "long.ini";
    const std::string longValue(20000, 'v');  // far beyond the old 254 and 16 KiB limits
    WriteText(path, "[A]\nLong=" + longValue + "\nB=2\n[C]\n");
    auto reader = ReaderOf(path.string());

    EXPECT_EQ(reader->VqIniGetString2("A", "Long"), longValue);
    const std::string section = reader->GetSectionValues("A");
    EXPECT_EQ(section, "Long=" + longValue + '\0' + "B=2" + '\0' + '\0');

    const std::string names = reader->GetSections();
    ASSERT_EQ(names.size(), 16384u);
    EXPECT_EQ(names.substr(0, 6), std::string("A\0C\0\0\0", 6));
}

TEST(ReaderCore, QuotedWritesKeepTheBlanksAroundTheData) {
    testing_support::TempDir dir;
    const auto path = (dir.path() / "new.ini").string();
    auto writer = ReaderOf(path);
    ASSERT_TRUE(writer->WriteIniEntryQuoted("S", "Quoted", "  x  "));
    ASSERT_TRUE(writer->WriteIniEntry("S", "Plain", "  y  "));
    auto reader = ReaderOf(path);
    EXPECT_EQ(reader->VqIniGetString2("S", "Quoted"), "  x  ");
    EXPECT_EQ(reader->VqIniGetString2("S", "Plain"), "y");
}

}  // namespace
