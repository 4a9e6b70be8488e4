/*
 * Tests how key paths are parsed and case-folded for lookup, and how automation hive numbers map
 * to hives. A parsed path keeps the caller's components for display and also gives a folded form
 * used to find keys. FoldCase changes letters only and leaves every other byte as it is, including
 * a cut-off or unmapped sequence.
 */
#include "platform/registry/key_path.h"

#include <gtest/gtest.h>

#include "platform/registry/hive.h"
#include "platform/runtime/errors.h"

namespace {

using registry::ParseKeyPath;

// Only the backslash separates components, so a slash stays inside one. FoldedParent drops the
// last component, which gives a first-level key the empty parent.
TEST(KeyPath, SplitsAtBackslashOnlyAndKeepsTheCallersCase) {
    auto path = ParseKeyPath("SOFTWARE\\Kivon/Test\\Demo 1.2");
    EXPECT_EQ(path.components, (std::vector<std::string>{"SOFTWARE", "Kivon/Test", "Demo 1.2"}));
    EXPECT_EQ(path.Text(), "SOFTWARE\\Kivon/Test\\Demo 1.2");
    EXPECT_EQ(path.Folded(), "software\\kivon/test\\demo 1.2");
    EXPECT_EQ(path.FoldedParent(), "software\\kivon/test");
    EXPECT_TRUE(ParseKeyPath("").IsRoot());
    EXPECT_EQ(ParseKeyPath("SOFTWARE").FoldedParent(), "");
}

// Joining does not absorb a trailing backslash: "A\" plus "C" still holds an empty component, so
// it is refused like any other empty component.
TEST(KeyPath, KeyAndSubkeyJoinWithEitherSideEmpty) {
    EXPECT_EQ(ParseKeyPath("A\\B", "C").Text(), "A\\B\\C");
    EXPECT_EQ(ParseKeyPath("A\\B", "").Text(), "A\\B");
    EXPECT_EQ(ParseKeyPath("", "C\\D").Text(), "C\\D");
    EXPECT_THROW(ParseKeyPath("A\\", "C"), runtime::AutomationError);
}

TEST(KeyPath, EmptyAndParentComponentsAreRefused) {
    for (const char* text : {"\\", "\\SOFTWARE", "SOFTWARE\\", "SOFTWARE\\\\X", "..",
                             "SOFTWARE\\..\\X", "SOFTWARE\\.."}) {
        SCOPED_TRACE(text);
        try {
            ParseKeyPath(text);
            ADD_FAILURE() << "accepted";
        } catch (const runtime::AutomationError& e) {
            EXPECT_EQ(e.Number, runtime::err::InvalidCall);
            EXPECT_NE(e.Description.find(text), std::string::npos) << e.Description;
        }
    }
    // Dots are only refused as a whole "..": these are ordinary names.
    EXPECT_EQ(ParseKeyPath("A\\.\\...\\..b").Depth(), 4u);
}

TEST(KeyPath, FoldCaseCoversAsciiAndLatin1LettersOnly) {
    EXPECT_EQ(registry::FoldCase("AbZ09_\\"), "abz09_\\");
    EXPECT_EQ(registry::FoldCase("\xC3\x84RGER \xC3\x96L"), "\xC3\xA4rger \xC3\xB6l");  // Ä Ö
    EXPECT_EQ(registry::FoldCase("\xC3\x97"), "\xC3\x97");  // the multiplication sign stays
    EXPECT_EQ(registry::FoldCase("\xC3\x9F"), "\xC3\x9F");  // sharp s has no capital here
    EXPECT_EQ(registry::FoldCase("\xC3"), "\xC3");          // a cut sequence is left alone
    EXPECT_EQ(registry::FoldCase("\xE2\x82\xAC"), "\xE2\x82\xAC");  // the euro sign
}

// Each kept hive accepts two numbers: the unsigned one, and the same 32 bits read as signed. For
// example, 0x80000002 is 2147483650, and 2147483650 − 4294967296 = −2147483646. A number that
// differs from either by a further 2^32 is refused, as shown by 0x180000002 and the last case.
TEST(Hive, AutomationNumbersInSignedAndUnsignedForm) {
    using registry::Hive;
    struct Case {
        int64_t number;
        std::optional<Hive> hive;
    } cases[] = {
        {0x80000002LL, Hive::LocalMachine},
        {-2147483646LL, Hive::LocalMachine},
        {0x80000000LL, Hive::ClassesRoot},
        {-2147483648LL, Hive::ClassesRoot},
        {0x80000001LL, std::nullopt},  // the current user's hive is not kept
        {2, std::nullopt},
        {0, std::nullopt},
        {0x180000002LL, std::nullopt},
        {-2147483646LL - 0x100000000LL, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(registry::HiveFromNumber(c.number), c.hive);
    }
}

}  // namespace
