/*
 * Tests the catalogue root KD_AvtPlugIns against registry entries written through the fixture. It
 * covers three things: device records from the devices key, plug-in command records from the
 * plug-ins key joined with their LNS entries, and the language setting with its cache. Each test
 * installs a scripted UI whose MessageBoxes the assertions read, and TearDown installs a fresh one
 * afterwards. The plug-in tests register a plain file as the local server of a ProgID and give it
 * an LNS entry up front. The one exception starts the real test plug-in and waits for it to
 * register itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/tests/catalogue_fixture.h"
#include "platform/forms/scripted_ui.h"
#include "platform/runtime/errors.h"

namespace {

using namespace catalogue_fixture;

class CatalogueRoot : public ::testing::Test {
protected:
    // The UI is installed before the root is made, so any message the root raises lands in this
    // test's UI.
    void SetUp() override {
        ui = std::make_shared<forms::ScriptedUi>();
        forms::SetUi(ui);
        root = std::make_shared<KD_AvtPlugIns>();
    }
    // A fresh UI keeps boxes recorded here from carrying into later tests.
    void TearDown() override { forms::SetUi(std::make_shared<forms::ScriptedUi>()); }

    std::shared_ptr<forms::ScriptedUi> ui;
    std::shared_ptr<KD_AvtPlugIns> root;
};

// With nothing registered, a refresh still builds both collections, empty and parented to the
// root, and shows no message.
TEST_F(CatalogueRoot, EmptyRegistryGivesEmptyLists) {
    root->RefreshDeviceList();
    ASSERT_NE(root->PlugInDevices(), nullptr);
    ASSERT_NE(root->PlugIns(), nullptr);
    EXPECT_EQ(root->PlugInDevices()->Count(), 0);
    EXPECT_EQ(root->PlugIns()->Count(), 0);
    EXPECT_EQ(root->PlugInDevices()->Parent(), root);
    EXPECT_EQ(root->PlugIns()->Parent(), root);
    EXPECT_TRUE(ui->MessageBoxes.empty());
}

TEST_F(CatalogueRoot, LanguageIsReadOnceAndOutsideValuesFallBackToEnglish) {
    struct Case {
        const char* stored;
        int16_t language;
    };
    // Each case reads through a new root, since a root keeps the first language it reads. Texts
    // that are no number, or whose number does not fit a 16-bit integer (99999, 1e999), give 0,
    // and "1000.5" gives 1000.
    for (const auto& c : {Case{"1000", 1000}, Case{"0", 0}, Case{"1000.5", 1000},
                          Case{"abc", 0}, Case{"99999", 0}, Case{"1e999", 0}}) {
        Set(kK + "\\Options", "Language", c.stored);
        auto fresh = std::make_shared<KD_AvtPlugIns>();
        EXPECT_EQ(fresh->GetLanguage(), c.language) << c.stored;
    }
    Set(kK + "\\Options", "Language", "1000");
    EXPECT_EQ(root->GetLanguage(), 1000);
    Set(kK + "\\Options", "Language", "0");
    EXPECT_EQ(root->GetLanguage(), 1000);  // cached
    // Unlike GetLanguage, KdAvtPlugInLanguage reads the registry on every get; its setter writes
    // the value back.
    EXPECT_EQ(root->KdAvtPlugInLanguage(), 0);  // every get reads
    root->KdAvtPlugInLanguage(1000);
    EXPECT_EQ(Get(kK + "\\Options", "Language"), "1000");
    EXPECT_EQ(root->GetLanguage(), 1000);
}

// Four device keys. A and B resolve through the template INI under the catalogue Path. C names a
// program id that INI does not know. D has a program id shorter than 16 characters and is refused.
TEST_F(CatalogueRoot, DevicesComeFromTheRegistryAndTheDeviceTemplateIni) {
    Set(kK, "Path", CatalogueFolder());
    Set(kD + "\\A Occ", "SoftwareNo", "SW-OCC");
    Set(kD + "\\A Occ", "OrderNo", "4711");
    Set(kD + "\\A Occ", "Description", "Occupancy sensor");
    // Description_1 is expected as Description and the plain Description as Description_EN.
    Set(kD + "\\A Occ", "Description_1", "Präsenzmelder");
    Set(kD + "\\A Occ", "ProgramId", "90000C5003060A01");
    // An empty Visible counts as visible and an empty Obsolete (key B) as obsolete, while "0" is
    // false for both.
    Set(kD + "\\A Occ", "Visible", "");
    Set(kD + "\\A Occ", "Obsolete", "0");
    // The list stops at its first empty field, so Y is dropped and two ids remain.
    Set(kD + "\\A Occ", "IncludedProgIds", "90000C50FF000001,X,,Y");
    Set(kD + "\\B Test", "ProgramId", "90000C50FF000001");
    Set(kD + "\\B Test", "Visible", "0");
    Set(kD + "\\B Test", "Obsolete", "");
    Set(kD + "\\C Unknown", "ProgramId", "90000C50FF0000FF");
    Set(kD + "\\D Bad", "ProgramId", "90000C50");
    Set(kD + "\\D Bad", "Description_1", "Kaputt");

    root->RefreshDeviceList();
    auto devices = root->PlugInDevices();
    // D is refused and absent; the other three appear as A, B, C.
    ASSERT_EQ(devices->Count(), 3);

    auto occ = devices->Item(1);
    EXPECT_EQ(occ->SoftwareNo, "SW-OCC");
    EXPECT_EQ(occ->OrderNo, "4711");
    EXPECT_EQ(occ->Description, "Präsenzmelder");
    EXPECT_EQ(occ->Description_EN, "Occupancy sensor");
    EXPECT_TRUE(occ->Visible);
    EXPECT_FALSE(occ->Obsolete);
    // Template data come from the INI in the catalogue folder; paths are that folder, "/", and the
    // INI's relative path with its backslash kept.
    EXPECT_EQ(occ->DeviceTemplateIniName, "OccSensor_1_A");
    EXPECT_EQ(occ->DeviceTemplateName, "OccSensor");
    EXPECT_EQ(occ->XifPath, CatalogueFolder() + "/xif\\occsensor.xif");
    EXPECT_EQ(occ->SoftwareDocPath_EN, CatalogueFolder() + "/xif\\occsensor_en.pdf");
    EXPECT_EQ(occ->SoftwareDocPath, CatalogueFolder() + "/xif\\occsensor_de.pdf");
    EXPECT_EQ(occ->HardwareVersion, 2);
    EXPECT_EQ(occ->SoftwareVersion, 5);
    EXPECT_EQ(occ->NeuronMajorModelNo, 0x0E);
    EXPECT_EQ(occ->NeuronMinorModelNo, 0x11);
    EXPECT_EQ(occ->NeuronFirmwareVersion, 16);
    ASSERT_EQ(occ->IncludedProgramIds()->Count(), 2);
    EXPECT_EQ(occ->IncludedProgramIds()->Item(2).ToString(), "X");
    EXPECT_EQ(occ->Parent(), root);

    auto test = devices->Item(2);
    EXPECT_FALSE(test->Visible);
    EXPECT_TRUE(test->Obsolete);
    EXPECT_EQ(test->NeuronMajorModelNo, 255);  // Neuron type index 0 has no entry
    EXPECT_EQ(test->HardwareVersion, 1);

    // C's program id has no template entry, so its INI name is empty and its byte fields hold 255.
    auto unknown = devices->Item(3);
    EXPECT_EQ(unknown->DeviceTemplateIniName, "");
    EXPECT_EQ(unknown->HardwareVersion, 255);
    EXPECT_EQ(unknown->SoftwareVersion, 255);
    EXPECT_EQ(unknown->NeuronFirmwareVersion, 255);

    // The bad entry is shown by the catalogue's own message and logged, the rest load.
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    // The refusal prompt joins the fixed text, a blank line, the software number and the
    // description with CR LF; D has no SoftwareNo, which leaves that line empty.
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "ProgramId <> 16 chars\r\n\r\n\r\nKaputt");
    // Each refused key is also kept in SkippedDevices with a line marker and the key name.
    ASSERT_EQ(root->SkippedDevices().size(), 1u);
    EXPECT_NE(root->SkippedDevices()[0].find("Line: 1270"), std::string::npos);
    EXPECT_NE(root->SkippedDevices()[0].find("DeviceKey: D Bad"), std::string::npos);
}

// A Path without the catalogue INI still loads the device, with empty or 255 template fields, and
// skips nothing.
TEST_F(CatalogueRoot, WithoutCatalogueIniDevicesHaveNoTemplateData) {
    Set(kK, "Path", "/nonexistent/catalogue");
    Set(kD + "\\Occ", "ProgramId", "90000C5003060A01");
    root->RefreshDeviceList();
    ASSERT_EQ(root->PlugInDevices()->Count(), 1);
    auto occ = root->PlugInDevices()->Item(1);
    EXPECT_EQ(occ->DeviceTemplateIniName, "");
    EXPECT_EQ(occ->DeviceTemplateName, "");
    EXPECT_EQ(occ->HardwareVersion, 255);
    EXPECT_TRUE(root->SkippedDevices().empty());
}

class CataloguePlugIns : public CatalogueRoot {
protected:
    // The file at bin/TorvaOcc.exe holds no program; it only has to exist, because a missing
    // server file drops the record (see the next test).
    void SetUp() override {
        CatalogueRoot::SetUp();
        exe = (home.path() / "bin" / "TorvaOcc.exe").string();
        std::filesystem::create_directories(home.path() / "bin");
        std::ofstream(exe) << "not a program";
        RegisterServer("TorvaOcc.Application", exe);
        Set(kP + "\\Occ", "", "TorvaOcc.Application");
        // The program has its LNS entry already, so nothing is started.
        Set(kL + "\\TorvaOcc", "", "TorvaOcc.Application");
        Set(kL + "\\TorvaOcc", "Name", "Torva Occupancy Sensor");
        Set(kL + "\\TorvaOcc", "Scope", "4");
        Set(kL + "\\TorvaOcc", "Description", "Occupancy sensor plug-in");
        Set(kL + "\\TorvaOcc", "Version", "1.2");
    }
    testing_support::TempDir home;
    std::string exe;
};

// The command index follows an underscore and the language digit precedes it. Name and Name_1 are
// commands 0 and 1; Name1 and Name1_2 are the language texts of commands 0 and 2.
TEST_F(CataloguePlugIns, OneRecordPerCommandWithTheValueSuffixRules) {
    Set(kP + "\\Occ", "Name", "Configure");
    Set(kP + "\\Occ", "Name1", "Konfigurieren");
    Set(kP + "\\Occ", "Name_1", "Monitor");
    Set(kP + "\\Occ", "Name1_2", "Steuern");
    Set(kP + "\\Occ", "CommandId", "1");
    Set(kP + "\\Occ", "CommandId_2", "4");
    Set(kP + "\\Occ", "ComponentClassId", "28");
    Set(kP + "\\Occ", "DefaultApp_1", "0");
    Set(kP + "\\Occ", "DefaultApp_2", "2");
    Set(kP + "\\Occ", "ManufacturerId", "Torva");

    struct Case {
        const char* language;
        std::vector<std::string> names;
    };
    // In language 0, command 2 has no plain name and gives no record. In language 1000, command 1
    // has no language name and keeps its plain one.
    for (const auto& c : {Case{"0", {"Configure", "Monitor"}},
                          Case{"1000", {"Konfigurieren", "Monitor", "Steuern"}}}) {
        Set(kK + "\\Options", "Language", c.language);
        auto fresh = std::make_shared<KD_AvtPlugIns>();
        fresh->RefreshDeviceList();
        auto plugins = fresh->PlugIns();
        ASSERT_EQ(plugins->Count(), static_cast<int32_t>(c.names.size())) << c.language;
        for (size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(plugins->Item(static_cast<int32_t>(i + 1))->PlugInName, c.names[i]);
        }
    }
    Set(kK + "\\Options", "Language", "1000");
    root->RefreshDeviceList();
    auto first = root->PlugIns()->Item(1);
    auto second = root->PlugIns()->Item(2);
    auto third = root->PlugIns()->Item(3);
    EXPECT_EQ(first->RegisteredServer, "TorvaOcc.Application");
    EXPECT_EQ(first->PlugInFilename, exe);
    // The INI name is the program path with its extension replaced by ".ini".
    EXPECT_EQ(first->PlugInIniFileName, (home.path() / "bin" / "TorvaOcc.ini").string());
    EXPECT_EQ(first->CommandId, "1");
    EXPECT_EQ(second->CommandId, "1");  // falls back to command 0
    EXPECT_EQ(third->CommandId, "4");
    // An unsuffixed value such as ComponentClassId serves commands that have no value of their
    // own.
    EXPECT_EQ(third->ComponentClassId, "28");
    EXPECT_TRUE(first->Default);   // absent
    EXPECT_FALSE(second->Default);  // "0"
    EXPECT_TRUE(third->Default);   // "2"
    EXPECT_EQ(first->ManufacturerId, "Torva");
    // Scope, Description, Version and the registered name come from the LNS entry, not from the
    // plug-in key.
    EXPECT_EQ(first->Scope, "4");
    EXPECT_EQ(first->Description, "Occupancy sensor plug-in");
    EXPECT_EQ(first->Version, "1.2");
    EXPECT_EQ(first->PlugInRegName, "Torva Occupancy Sensor");
    // ItemByRegServer compares ProgIDs with letter case counting.
    EXPECT_EQ(root->PlugIns()->ItemByRegServer("TorvaOcc.Application"), first);
    EXPECT_EQ(root->PlugIns()->ItemByRegServer("torvaocc.application"), nullptr);
}

// No record for a server file that is missing, for a ProgID with no server registered, or for a
// key without a Name value.
TEST_F(CataloguePlugIns, ProgramsThatAreNotInstalledGiveNoRecord) {
    Set(kP + "\\Occ", "Name", "Configure");
    Set(kP + "\\Gone", "", "Gone.Application");
    Set(kP + "\\Gone", "Name", "Configure");
    RegisterServer("Gone.Application", (home.path() / "missing").string());
    Set(kP + "\\Unregistered", "", "Nowhere.Application");
    Set(kP + "\\Unregistered", "Name", "Configure");
    Set(kP + "\\Nameless", "", "TorvaOcc.Application");
    root->RefreshDeviceList();
    ASSERT_EQ(root->PlugIns()->Count(), 1);
    EXPECT_EQ(root->PlugIns()->Item(1)->PlugInName, "Configure");
}

// An LNS entry whose ProgID differs only in case is not joined, so the record keeps empty LNS
// fields.
TEST_F(CataloguePlugIns, AnLnsEntryInAnotherLetterCaseIsNotTheProgramsEntry) {
    Set(kP + "\\Occ", "Name", "Configure");
    Set(kL + "\\TorvaOcc", "", "torvaocc.application");
    root->RefreshDeviceList();
    ASSERT_EQ(root->PlugIns()->Count(), 1);
    EXPECT_EQ(root->PlugIns()->Item(1)->Scope, "");
    EXPECT_EQ(root->PlugIns()->Item(1)->PlugInRegName, "");
}

// With no LNS entry, the refresh launches the registered test plug-in to register itself and
// passes it the root's language.
TEST_F(CatalogueRoot, StartsAnUnregisteredPlugInWhichRegistersItself) {
    TestPlugInFolder program_dir;
    RegisterServer("TorvaTestPlugIn.Application", TestPlugIn());
    Set(kP + "\\Test", "", "TorvaTestPlugIn.Application");
    Set(kP + "\\Test", "Name", "Configure");
    Set(kK + "\\Options", "Language", "1000");
    root->RefreshDeviceList();
    // Started, not waited for: this refresh has no LNS values yet.
    ASSERT_EQ(root->PlugIns()->Count(), 1);
    EXPECT_EQ(root->PlugIns()->Item(1)->Scope, "");
    ASSERT_TRUE(WaitForKey(kTestPlugInEntry));
    // The entry's values are written together with the key; the language is the one passed.
    EXPECT_EQ(Get("SOFTWARE\\kivon\\Test Plug-in\\Options", "Language"), "1000");
    // A second refresh now finds and joins the entry the program wrote.
    root->RefreshDeviceList();
    auto record = root->PlugIns()->Item(1);
    EXPECT_EQ(record->Scope, "4");
    EXPECT_EQ(record->PlugInRegName, "Konfigurations-Plug-in für das Testgerät");
    EXPECT_EQ(record->Version, "1.3");
}

// The extension is what follows the last dot of the file name. A dot in a folder name does not
// count, and a name without an extension gets ".ini" appended.
TEST(PlugInIniFileName, ReplacesTheExtensionOrAddsOne) {
    struct Case {
        const char* program;
        const char* ini;
    };
    for (const auto& c : {Case{"C:\\Kivon\\TorvaOcc.exe", "C:\\Kivon\\TorvaOcc.ini"},
                          Case{"/opt/torva/TorvaOccSensor", "/opt/torva/TorvaOccSensor.ini"},
                          Case{"/opt/torva.d/TorvaOccSensor", "/opt/torva.d/TorvaOccSensor.ini"},
                          Case{"prog.e", "prog.ini"}}) {
        EXPECT_EQ(PlugInIniFileNameOf(c.program), c.ini) << c.program;
    }
}

// A fresh root has no network, so GetSystem is expected to throw ObjectNotSet; ADD_FAILURE marks a
// normal return as a failure.
TEST_F(CatalogueRoot, GetSystemNeedsANetwork) {
    try {
        root->GetSystem();
        ADD_FAILURE();
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, runtime::err::ObjectNotSet);
    }
}

}  // namespace
