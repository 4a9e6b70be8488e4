/*
 * Tests the in-memory INI model: a server owns a collection of files keyed by path, each file
 * holds sections, and each section holds keys. Every child keeps a Parent link to the collection
 * that added it. Keys at every level compare without regard to letter case: a duplicate in any
 * case raises 457, a missing key raises 5 and a position past the end raises 9. The tests also
 * check the change test on a file's modification time, and late-bound access to the whole tree.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "libs/inifile/ini_model.h"
#include "libs/inifile/tests/ini_fixtures.h"
#include "platform/runtime/collection.h"

using namespace ini_fixtures;

namespace {

TEST(IniModel, FilesAreHeldByPathWithoutRegardToCase) {
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "Plugin.ini").string();
    WriteText(path, "[A]\nx=1\n");
    auto server = cIniFileServer::Create();
    auto files = server->IniFiles();
    // IniFiles answers the same collection object on every call.
    EXPECT_EQ(server->IniFiles(), files);
    EXPECT_EQ(files->Parent(), server);

    // A path that does not exist adds nothing and answers null instead of raising.
    EXPECT_EQ(files->Add((dir.path() / "missing.ini").string()), nullptr);
    EXPECT_EQ(files->Count(), 0);

    auto file = files->Add(path);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->FilePath(), path);
    EXPECT_EQ(file->Parent(), files);
    EXPECT_TRUE(server->IniFileExists(path));
    // The look-up by path ignores case: PLUGIN.INI finds Plugin.ini.
    EXPECT_TRUE(server->IniFileExists((dir.path() / "PLUGIN.INI").string()));
    EXPECT_FALSE(server->IniFileExists(path + ".never"));

    // Upper-casing only the last letter gives Plugin.inI.
    std::string upper = path;
    upper.back() = 'I';
    WriteText(upper, "[B]\n");  // another file on disk, but the same key in the model
    EXPECT_EQ(ErrorNumberOf([&] { files->Add(upper); }), 457);
    EXPECT_EQ(files->Count(), 1);

    // Removing by the other spelling removes the one entry, so a second removal by the first
    // spelling raises 5.
    files->RemoveByFilePath(upper);
    EXPECT_FALSE(server->IniFileExists(path));
    EXPECT_EQ(ErrorNumberOf([&] { files->RemoveByFilePath(path); }), 5);
    // Positions are 1-based; with the collection now empty, position 1 raises 9.
    EXPECT_EQ(ErrorNumberOf([&] { files->Item(1); }), 9);
}

TEST(IniModel, SectionsKeepTheirOrderAndTheNameListIsASnapshot) {
    auto sections = std::make_shared<cIniFileSections>();
    sections->Add("Alpha");
    sections->Add("Beta");
    // The name list is built once and kept: Gamma, added later, is not in it, and the same object
    // is answered again.
    const TextListRef names = sections->IniSectionsStringCollection();
    sections->Add("Gamma");
    EXPECT_EQ(*names, (TextList{"Alpha", "Beta"}));
    EXPECT_EQ(sections->IniSectionsStringCollection(), names);

    // ALPHA duplicates Alpha; a look-up by alpha answers the spelling that was stored.
    EXPECT_EQ(ErrorNumberOf([&] { sections->Add("ALPHA"); }), 457);
    EXPECT_EQ(sections->ItemByIniSection("alpha")->IniSection(), "Alpha");
    EXPECT_EQ(sections->ItemByIniSection("alpha")->Parent(), sections);

    // Removing position 1 shifts the rest down, so Beta becomes 1 and Gamma 2.
    sections->Remove(1);
    EXPECT_EQ(sections->Count(), 2);
    EXPECT_EQ(sections->Item(1)->IniSection(), "Beta");
    EXPECT_EQ(sections->Item(2)->IniSection(), "Gamma");
    EXPECT_EQ(ErrorNumberOf([&] { sections->ItemByIniSection("Alpha"); }), 5);
}

TEST(IniModel, KeysStartEmptyAndKeepTheLinesObjectItself) {
    auto sections = std::make_shared<cIniFileSections>();
    auto section = sections->Add("S");
    auto keys = section->IniKeys();
    EXPECT_EQ(section->IniKeys(), keys);
    EXPECT_EQ(keys->Parent(), section);
    // A new key collection holds no lines object until one is set.
    EXPECT_EQ(keys->IniSectionValuesStringCollection(), nullptr);

    auto lines = std::make_shared<const TextList>(TextList{"k=v"});
    keys->IniSectionValuesStringCollection(lines);
    // The getter answers the very object that was set.
    EXPECT_EQ(keys->IniSectionValuesStringCollection(), lines);

    auto key = keys->Add("Key");
    EXPECT_EQ(key->IniKey(), "Key");
    // A key added by name starts with an empty value.
    EXPECT_EQ(key->IniValue(), "");
    EXPECT_EQ(key->Parent(), keys);
    EXPECT_EQ(ErrorNumberOf([&] { keys->Add("KEY"); }), 457);
    EXPECT_EQ(keys->ItemByIniKey("key"), key);
}

TEST(IniModel, AFileHasChangedWhenItsDateMovesEitherWay) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "p.ini";
    WriteText(path, "[A]\n");
    auto file = cIniFileServer::Create()->IniFiles()->Add(path.string());
    ASSERT_NE(file, nullptr);
    // Right after loading, the file's date matches the one kept at load.
    EXPECT_FALSE(file->FileHasBeenChanged());

    const auto loaded = std::filesystem::last_write_time(path);
    // A change is any difference from the kept date: ten seconds later and ten seconds earlier
    // both count, and restoring the loaded time clears it.
    std::filesystem::last_write_time(path, loaded + std::chrono::seconds(10));
    EXPECT_TRUE(file->FileHasBeenChanged());
    std::filesystem::last_write_time(path, loaded - std::chrono::seconds(10));
    EXPECT_TRUE(file->FileHasBeenChanged());
    std::filesystem::last_write_time(path, loaded);
    EXPECT_FALSE(file->FileHasBeenChanged());

    std::filesystem::remove(path);
    // Once the file is removed, the check raises 53 instead of answering.
    EXPECT_EQ(ErrorNumberOf([&] { file->FileHasBeenChanged(); }), 53);
}

TEST(IniModel, TheTreeIsReachedLateBound) {
    using runtime::Variant;
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "late.ini").string();
    WriteText(path, "[A]\nx=1\n");
    const auto server = automation::DispatchOf(Variant(cIniFileServer::Create()));
    const auto files = automation::DispatchOf(server->Get("IniFiles"));
    // A late-bound Add of a missing file answers a Nothing object.
    EXPECT_TRUE(files->Call("Add", {Variant(path + ".none")}).ToObject() == nullptr);
    const auto file = automation::DispatchOf(files->Call("Add", {Variant(path)}));
    EXPECT_EQ(files->Get("Count").ToInt32(), 1);
    EXPECT_TRUE(server->Call("IniFileExists", {Variant(path)}).ToBool());
    EXPECT_EQ(file->Get("FilePath").ToString(), path);
    EXPECT_FALSE(file->Get("FileHasBeenChanged").ToBool());
    EXPECT_EQ(file->Get("Parent").ToObject(), files);

    const auto sections = automation::DispatchOf(file->Get("IniSections"));
    const auto section = automation::DispatchOf(sections->Call("Add", {Variant("A")}));
    EXPECT_EQ(ErrorNumberOf([&] { sections->Call("Add", {Variant("a")}); }), 457);
    EXPECT_EQ(sections->Get("ItemByIniSection", {Variant("a")}).ToObject(), section);
    // The name list crosses as a runtime collection whose items are 1-based.
    const auto names = runtime::ObjectAs<runtime::Collection>(sections->Get("IniSectionsStringCollection"));
    ASSERT_EQ(names->Count(), 1);
    EXPECT_EQ(names->Item(1).ToString(), "A");

    const auto keys = automation::DispatchOf(section->Get("IniKeys"));
    EXPECT_TRUE(keys->Get("IniSectionValuesStringCollection").ToObject() == nullptr);
    auto lines = std::make_shared<runtime::Collection>();
    lines->Add(Variant("x=1"));
    // A runtime collection set here is stored as the key lines; reading it back gives the same one
    // line.
    keys->Set("IniSectionValuesStringCollection", Variant(lines));
    const auto back = runtime::ObjectAs<runtime::Collection>(keys->Get("IniSectionValuesStringCollection"));
    ASSERT_EQ(back->Count(), 1);
    EXPECT_EQ(back->Item(1).ToString(), "x=1");
    const auto key = automation::DispatchOf(keys->Call("Add", {Variant("x")}));
    EXPECT_EQ(key->Get("IniValue").ToString(), "");
    EXPECT_EQ(keys->Get("ItemByIniKey", {Variant("X")}).ToObject(), key);
    // Removing position 1 through dispatch empties the keys, so Item(1) then raises 9.
    keys->Call("Remove", {Variant(int32_t{1})});
    EXPECT_EQ(keys->Get("Count").ToInt32(), 0);
    EXPECT_EQ(ErrorNumberOf([&] { keys->Get("Item", {Variant(int32_t{1})}); }), 9);

    files->Call("RemoveByFilePath", {Variant(path)});
    // By slot number, the existence check now answers false for the removed path.
    EXPECT_FALSE(server->Call(2, {Variant(path)}).ToBool());
}

}  // namespace
