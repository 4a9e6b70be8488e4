/*
 * Tests VQ_IniFilEx, the reader that can undo a one-byte XOR scrambling of the file and can hold a
 * parsed model of it in memory. Held models live in M_Declaration::gobjIniFileServer, which each
 * thread has on its own. The fixture resets that server around every test so no model carries over
 * between tests. Errors appear as message boxes, which a ScriptedUi records instead of showing.
 * The cases compare held and scrambled answers with plain ones, check that reading never creates
 * or alters a file, and cover re-reading, missing files and the registry setting of the XOR key.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "libs/inifile/tests/ini_fixtures.h"
#include "libs/inifile/vq_inifilex.h"
#include "platform/forms/scripted_ui.h"
#include "platform/registry/registry.h"

using namespace ini_fixtures;

namespace {

// Every test starts with a thread server of its own and a UI that records message boxes.
class ExtendedReader : public ::testing::Test {
protected:
    void SetUp() override {
        // Dropping the server first discards any model an earlier test left in this thread.
        M_Declaration::gobjIniFileServer.reset();
        ui_ = std::make_shared<forms::ScriptedUi>();
        // Every message box then lands in ui_->MessageBoxes, which the tests count and inspect.
        forms::SetUi(ui_);
    }
    void TearDown() override {
        forms::SetUi(nullptr);
        M_Declaration::gobjIniFileServer.reset();
    }

    // Sets the file name, the scrambling flag and the holding flag in this order. Readers built
    // with hold true answer from the thread's shared model.
    static std::unique_ptr<VQ_IniFilEx> Reader(const std::string& path, bool xored, bool hold) {
        auto reader = std::make_unique<VQ_IniFilEx>();
        reader->IniFilename(path);
        reader->IniFileIsXORed(xored);
        reader->HoldFileIniFileInMemory(hold);
        return reader;
    }

    std::shared_ptr<forms::ScriptedUi> ui_;
};

// Pairs each file name with its content, so comparing two snapshots detects a created, removed or
// rewritten file.
std::set<std::string> FilesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string() + ":" + ReadText(entry.path()));
    }
    return names;
}

// Every section, line, whole value and second column read through the scrambled held reader must
// equal the plain reader's answer for core.ini. Big is left out of the index check because the
// held reader answers 0 where the plain reader raises.
TEST_F(ExtendedReader, AScrambledFileReadsExactlyLikeItsPlainTwin) {
    auto plain = ReaderOf(DataPath("core.ini"));
    auto scrambled = Reader(DataPath("core_scrambled.ini"), true, true);

    const TextListRef sections = plain->GetSectionsEx();
    EXPECT_EQ(*scrambled->GetSectionsEx(), *sections);
    for (const auto& section : *sections) {
        SCOPED_TRACE(section);
        const TextListRef lines = plain->GetSectionValuesEx(section);
        EXPECT_EQ(*scrambled->GetSectionValuesEx(section), *lines);
        for (const auto& line : *lines) {
            const std::string key = line.substr(0, line.find('='));
            SCOPED_TRACE(key);
            EXPECT_EQ(scrambled->VqIniGetString2(section, key), plain->VqIniGetString2(section, key));
            EXPECT_EQ(scrambled->VqIniGetString(section, key, 2), plain->VqIniGetString(section, key, 2));
            if (key != "Big") {
                EXPECT_EQ(scrambled->VqIniGetIndex(section, key), plain->VqIniGetIndex(section, key));
            }
        }
    }
    // A held value out of range answers 0 instead of raising.
    EXPECT_EQ(scrambled->VqIniGetIndex("General", "Big"), 0);
    EXPECT_EQ(scrambled->VqIniGetIndex("General", "Missing"), -1);
    // No message box means no read or load error was reported along the way.
    EXPECT_TRUE(ui_->MessageBoxes.empty());
}

TEST_F(ExtendedReader, NoFileButTheIniIsCreatedTouchedOrRemoved) {
    testing_support::TempDir dir;
    const std::string path = CopyFixture(dir, "core_scrambled.ini");
    WriteText(path + ".temp", "someone else's file");
    const auto before = FilesIn(dir.path());

    auto reader = Reader(path, true, true);
    EXPECT_EQ(reader->VqIniGetString2("Comments", "Other"), "2");
    // Turning holding off and on again must reload the model without leaving a temporary file. The
    // unrelated .temp file must survive with its content.
    reader->HoldFileIniFileInMemory(false);
    reader->HoldFileIniFileInMemory(true);
    EXPECT_EQ(reader->VqIniGetString2("Comments", "Other"), "2");

    EXPECT_EQ(FilesIn(dir.path()), before);
    EXPECT_EQ(reader->IniFilename(), path);
}

TEST_F(ExtendedReader, ReadersOfOneThreadShareOneModel) {
    testing_support::TempDir dir;
    const std::string path = CopyFixture(dir, "core_scrambled.ini");
    auto first = Reader(path, true, true);
    ASSERT_EQ(first->VqIniGetString2("Comments", "Other"), "2");
    EXPECT_TRUE(M_Declaration::gobjIniFileServer->IniFileExists(path));

    // The second reader does not know the file is scrambled: the shared model answers for it.
    auto second = Reader(path, false, true);
    EXPECT_EQ(second->VqIniGetString2("Comments", "Other"), "2");
    EXPECT_EQ(second->GetSectionsEx(), first->GetSectionsEx());
    // Both readers use the one model, so the server counts a single file.
    EXPECT_EQ(M_Declaration::gobjIniFileServer->IniFiles()->Count(), 1);

    // Another thread has a server of its own.
    bool heldThere = true;
    // The new thread sees an empty server of its own, so the path is not held there. It resets
    // that server before it ends.
    std::thread([&] {
        auto other = std::make_unique<VQ_IniFilEx>();
        heldThere = M_Declaration::gobjIniFileServer->IniFileExists(path);
        M_Declaration::gobjIniFileServer.reset();
    }).join();
    EXPECT_FALSE(heldThere);
}

TEST_F(ExtendedReader, AChangeOnDiskShowsAfterReRead) {
    testing_support::TempDir dir;
    const std::string path = CopyFixture(dir, "core.ini");
    auto reader = Reader(path, false, true);
    ASSERT_EQ(reader->VqIniGetString2("Comments", "Other"), "2");

    const auto loaded = std::filesystem::last_write_time(path);
    WriteText(path, "[Comments]\nOther=3\nNew=4\n");
    // Moving the write time forward makes the rewrite visible even when it lands in the same clock
    // tick as the load.
    std::filesystem::last_write_time(path, loaded + std::chrono::seconds(5));
    EXPECT_EQ(reader->VqIniGetString2("Comments", "Other"), "2");  // still the held model

    // Only this explicit call compares the file with the loaded model and reloads it.
    reader->ReReadIfIniFileHasBeenChanged();
    EXPECT_EQ(reader->VqIniGetString2("Comments", "Other"), "3");
    EXPECT_EQ(*reader->GetSectionValuesEx("Comments"), (TextList{"Other=3", "New=4"}));

    std::filesystem::remove(path);  // a file that can no longer be queried is the caller's error
    // Once the file is gone, the check raises error 53 to the caller instead of showing a box.
    EXPECT_EQ(ErrorNumberOf([&] { reader->ReReadIfIniFileHasBeenChanged(); }), 53);
}

TEST_F(ExtendedReader, WithoutHoldingItAnswersLikeTheInnerReader) {
    // Without holding, the scrambled bytes are read as plain text, so no key matches and nothing
    // enters the server.
    auto scrambled = Reader(DataPath("core_scrambled.ini"), true, false);
    EXPECT_EQ(scrambled->VqIniGetString2("General", "Pair"), "");  // the scrambled bytes, unread
    EXPECT_FALSE(M_Declaration::gobjIniFileServer->IniFileExists(DataPath("core_scrambled.ini")));

    // An empty file name loads nothing and adds no model, even with holding on.
    auto unnamed = Reader("", true, true);
    EXPECT_EQ(unnamed->VqIniGetString2("General", "Pair"), "");
    EXPECT_EQ(M_Declaration::gobjIniFileServer->IniFiles()->Count(), 0);

    auto plain = Reader(DataPath("core.ini"), false, false);
    EXPECT_EQ(plain->VqIniGetIndex("General", "Pair", 2), 7);
    EXPECT_EQ(plain->VqIniGetIndex("General", "Big"), 0);  // the error is shown, not raised
    ASSERT_EQ(ui_->MessageBoxes.size(), 1u);
    // The prompt starts with the name of the failing method, and the box carries the library
    // title.
    EXPECT_EQ(ui_->MessageBoxes[0].Prompt.rfind("ERROR in VqIniGetIndex", 0), 0u);
    EXPECT_EQ(ui_->MessageBoxes[0].Title, VQ_IniFilEx::kIniLibraryTitle);
}

TEST_F(ExtendedReader, HeldAnswersForAbsentSectionsAndKeys) {
    auto reader = Reader(DataPath("core.ini"), false, true);
    EXPECT_EQ(reader->VqIniGetIndex("General", "Empty"), -1);
    EXPECT_EQ(reader->VqIniGetString2("General", "Nothing"), "");
    const TextListRef absent = reader->GetSectionValuesEx("Nothing");
    EXPECT_TRUE(absent->empty());
    // An absent section gives a fresh empty list on every call, unlike the cached section lists of
    // the inner reader.
    EXPECT_NE(reader->GetSectionValuesEx("Nothing"), absent);  // a new empty list every time
}

// With and without scrambling, the failed load is reported once, as error 53 plus a box naming the
// file. The later reads of the same reader stay silent, and no file is created.
TEST_F(ExtendedReader, AMissingFileIsReportedOnce) {
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "missing.ini").string();
    for (bool xored : {false, true}) {
        SCOPED_TRACE(xored);
        ui_->MessageBoxes.clear();
        auto reader = Reader(path, xored, true);
        EXPECT_EQ(reader->VqIniGetString2("A", "B"), "");
        EXPECT_EQ(reader->VqIniGetIndex("A", "B"), -1);
        EXPECT_TRUE(reader->GetSectionsEx()->empty());
        ASSERT_EQ(ui_->MessageBoxes.size(), 2u);  // the error and the file, section and key
        EXPECT_EQ(ui_->MessageBoxes[0].Prompt.rfind("ERROR in StoreFileInServer", 0), 0u);
        EXPECT_NE(ui_->MessageBoxes[0].Prompt.find("No   : 53"), std::string::npos);
        EXPECT_EQ(ui_->MessageBoxes[1].Prompt, path + "\r\n\r\n");
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The key byte comes from a registry value. Decimal text or &H hex text within 0 to 255 is taken
// as it is, and any other text falls back to kDefaultIniXorKey, 0xA5 here.
TEST_F(ExtendedReader, TheScramblingConstantIsASetting) {
    EXPECT_EQ(VQ_IniFilEx::IniXorKey(), VQ_IniFilEx::kDefaultIniXorKey);
    struct Case {
        const char* setting;
        uint8_t key;
    };
    const Case cases[] = {{"60", 60}, {"&H3C", 0x3C}, {"0", 0}, {"300", 0xA5}, {"abc", 0xA5}, {"1.5", 0xA5},
                          {"1e300", 0xA5}, {"-1e300", 0xA5}, {"-1", 0xA5}, {"1e400", 0xA5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        registry::WriteValue(registry::Hive::LocalMachine, VQ_IniFilEx::kXorKeyRegistryKey,
                             VQ_IniFilEx::kXorKeyValueName, c.setting);
        EXPECT_EQ(VQ_IniFilEx::IniXorKey(), c.key);
    }

    registry::WriteValue(registry::Hive::LocalMachine, VQ_IniFilEx::kXorKeyRegistryKey,
                         VQ_IniFilEx::kXorKeyValueName, "&H3C");
    testing_support::TempDir dir;
    std::string bytes = "[S]\nKey=value\n";
    // Scrambles with 0x3C, the key just written to the registry, so the plain word comes back only
    // if the reader uses that setting instead of the default.
    for (char& c : bytes) c = static_cast<char>(c ^ 0x3C);
    WriteText(dir.path() / "s.ini", bytes);
    auto reader = Reader((dir.path() / "s.ini").string(), true, true);
    EXPECT_EQ(reader->VqIniGetString2("S", "Key"), "value");
}

}  // namespace
