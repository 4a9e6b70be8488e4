/*
 * Checks the protocol text that the error manager builds and writes to its log file. The tests use
 * the fixture's controllable clock and plug-in manager. Two tests compare the whole log with
 * golden files, and the rest probe single rules: the length of the call history, the program line,
 * the cut at NUL, descriptions passed through as given, and a language that has no texts.
 */
#include <chrono>
#include <string>

#include "libs/errmng/tests/errmng_fixture.h"

namespace {

using namespace std::chrono_literals;

using Protocol = ErrMngTest;

TEST_F(Protocol, EnglishProtocolMatchesByteForByte) {
    auto manager = PlugInManager();
    manager->VqCallStack("[frmMain] Public Sub Display()");
    // Each call stack entry is stamped with the fixture clock, so advancing it between calls gives
    // every history line its own time in the golden text.
    clock->Advance(1s);
    manager->VqCallStack("[M_PlugIn] Public Sub InitApp()");
    clock->Advance(1s);
    manager->VqCallStack("[frmMain] Private Sub cmdOK_Click()");
    ReportAndContinue(*manager, 91, "Object variable or With block variable not set", 120);
    // The log holds the protocol followed by one more CRLF, which is why the golden text gets
    // "\r\n" appended.
    EXPECT_EQ(ReadFile(LogPath()), Golden("protocol_en.golden") + "\r\n");
    // The dialog shows the same protocol that was logged, apart from the trailing CRLF that only
    // the file gets.
    EXPECT_EQ(ErrorDialog().Protocol() + "\r\n", ReadFile(LogPath()));
}

TEST_F(Protocol, GermanProtocolWithSupportHeaderAndEmptyTrace) {
    auto manager = PlugInManager("Präsenzmelder");
    manager->VqErrLanguage(2000);
    manager->VqErrAppMajor(2);
    manager->VqErrAppMinor(0);
    manager->VqErrAppRevision(7);
    manager->VqErrSupportHeader("Hotline: 0800 555 0100\r\nMo-Fr 8-17 Uhr");
    clock->Advance(2s);
    // The HRESULT-style number is passed through a cast, so a negative 32-bit error number must
    // appear in the protocol exactly as the golden file has it.
    ReportAndContinue(*manager, static_cast<int32_t>(0x80070057u), "Ungültiger Parameter", 0);
    EXPECT_EQ(ReadFile(LogPath()), Golden("protocol_de.golden") + "\r\n");
}

TEST_F(Protocol, HistoryListsTheLastTwentyCallsOldestFirst) {
    auto manager = PlugInManager();
    // Twenty-five calls are made so that five of them fall out of the history, which keeps only
    // the last twenty.
    for (int i = 1; i <= 25; ++i) manager->VqCallStack("call " + std::to_string(i));
    std::string protocol = manager->BuildProtocol();
    std::string history;
    // Calls 6 to 25 are the twenty expected lines, oldest first, each indented by ten spaces and
    // stamped with the unchanged fixture time.
    for (int i = 6; i <= 25; ++i)
        history += std::string(10, ' ') + "14:03:20 call " + std::to_string(i) + "\r\n";
    // The history block must be followed directly by the 70-dash rule, so any extra or missing
    // line breaks the match.
    EXPECT_NE(protocol.find("HISTORY:\r\n" + history + std::string(70, '-') + "\r\n"),
              std::string::npos)
        << protocol;
}

TEST_F(Protocol, ProgramLineAndNulCut) {
    auto manager = PlugInManager("P");
    manager->VqErrAppMajor(-1);
    // The major number is written as given, sign included.
    EXPECT_EQ(manager->ProgramInfoLine(), "P -1.3.1100");
    EXPECT_EQ(VQ_ErrMng::CutAtNul(std::string("abc\0def", 7)), "abc");
    // A text that holds no NUL gives an empty result, not the whole text.
    EXPECT_EQ(VQ_ErrMng::CutAtNul("abc"), "");
}

// Texts and numbers of the caller's error go into the protocol as they are, line breaks and
// very long descriptions included.
TEST_F(Protocol, DescriptionsAreWrittenAsTheyAre) {
    auto manager = PlugInManager();
    const std::string description = "first line\r\nsecond line\t" + std::string(5000, 'x');
    ReportAndContinue(*manager, 5, description);
    EXPECT_NE(ReadFile(LogPath()).find("Description:\t" + description + "\r\n"), std::string::npos);
}

TEST_F(Protocol, LanguageWithoutTextsGivesEmptyHeadingsAndLabels) {
    auto manager = PlugInManager("P");
    manager->VqErrLanguage(5000);
    std::string protocol = manager->BuildProtocol();
    // Seventy dashes plus CRLF plus "  P\r\n" is 70 + 2 + 5 = 77 characters: the rule and the
    // program name come out even when no text exists for the language.
    EXPECT_EQ(protocol.substr(0, 77), std::string(70, '-') + "\r\n  P\r\n");
    // An empty label still leaves its ten-space indent and the tab before the value.
    EXPECT_NE(protocol.find("\r\n" + std::string(10, ' ') + "\t\r\n"), std::string::npos);
}

}  // namespace
