#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "libs/inifile/ini_model.h"
#include "libs/inifile/tests/ini_fixtures.h"

using namespace ini_fixtures;

namespace {

TEST(IniModel, FilesAreHeldByPathWithoutRegardToCase) {
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "Plugin.ini").string();
    WriteText(path, "[A]\nx=1\n");
    auto server = cIniFileServer::Create();
    auto files = server->IniFiles();
    EXPECT_EQ(server->IniFiles(), files);
    EXPECT_EQ(files->Parent(), server);

    EXPECT_EQ(files->Add((dir.path() / "missing.ini").string()), nullptr);
    EXPECT_EQ(files->Count(), 0);

    auto file = files->Add(path);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->FilePath(), path);
    EXPECT_EQ(file->Parent(), files);
    EXPECT_TRUE(server->IniFileExists(path));
    EXPECT_TRUE(server->IniFileExists((dir.path() / "PLUGIN.INI").string()));
    EXPECT_FALSE(server->IniFileExists(path + ".never"));

    std::string upper = path;
    upper.back() = 'I';
    WriteText(upper, "[B]\n");  // another file on disk, but the same key in the model
    EXPECT_EQ(ErrorNumberOf([&] { files->Add(upper); }), 457);
    EXPECT_EQ(files->Count(), 1);

    files->RemoveByFilePath(upper);
    EXPECT_FALSE(server->IniFileExists(path));
    EXPECT_EQ(ErrorNumberOf([&] { files->RemoveByFilePath(path); }), 5);
    EXPECT_EQ(ErrorNumberOf([&] { files->Item(1); }), 9);
}

TEST(IniModel, SectionsKeepTheirOrderAndTheNameListIsASnapshot) {
    auto sections = std::make_shared<cIniFileSections>();
    sections->Add("Alpha");
    sections->Add("Beta");
    const TextListRef names = sections->IniSectionsStringCollection();
    sections->Add("Gamma");
    EXPECT_EQ(*names, (TextList{"Alpha", "Beta"}));
    EXPECT_EQ(sections->IniSectionsStringCollection(), names);

    EXPECT_EQ(ErrorNumberOf([&] { sections->Add("ALPHA"); }), 457);
    EXPECT_EQ(sections->ItemByIniSection("alpha")->IniSection(), "Alpha");
    EXPECT_EQ(sections->ItemByIniSection("alpha")->Parent(), sections);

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
    EXPECT_EQ(keys->IniSectionValuesStringCollection(), nullptr);

    auto lines = std::make_shared<const TextList>(TextList{"k=v"});
    keys->IniSectionValuesStringCollection(lines);
    EXPECT_EQ(keys->IniSectionValuesStringCollection(), lines);

    auto key = keys->Add("Key");
    EXPECT_EQ(key->IniKey(), "Key");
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
    EXPECT_FALSE(file->FileHasBeenChanged());

    const auto loaded = std::filesystem::last_write_time(path);
    std::filesystem::last_write_time(path, loaded + std::chrono::seconds(10));
    EXPECT_TRUE(file->FileHasBeenChanged());
    std::filesystem::last_write_time(path, loaded - std::chrono::seconds(10));
    EXPECT_TRUE(file->FileHasBeenChanged());
    std::filesystem::last_write_time(path, loaded);
    EXPECT_FALSE(file->FileHasBeenChanged());

    std::filesystem::remove(path);
    EXPECT_EQ(ErrorNumberOf([&] { file->FileHasBeenChanged(); }), 53);
}

}  // namespace
