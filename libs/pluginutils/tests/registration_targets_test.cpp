/*
 * Checks which device templates, and which LonMark object indices within them, a plug-in record
 * reads from its INI as registration targets, by scope, command id and filter. Targets flattens
 * the record's target list into one string per template, so a whole result compares as a vector.
 * Further cases cover the device configuration ProgID that takes the whole catalogue, INIs with
 * unreadable or repeated names, and a command id too large for 16 bits. The target list's own keys
 * and bounds are tested too, as is the reading of the older INI format.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/KD_PlugInDeviceTemplates.h"
#include "libs/pluginutils/cRxtSupport.h"
#include "libs/pluginutils/tests/catalogue_fixture.h"
#include "platform/runtime/errors.h"

namespace {

using namespace catalogue_fixture;

constexpr const char* kOcc = "90000C5003060A01";
constexpr const char* kTest = "90000C50FF000001";

std::string PlugInIni(const char* name) {
    return (testing_support::SourceDir() / "tests" / "data" / "plugin" / name).string();
}

// Template program ids with their LonMark object indices, e.g. "90000C5003060A01:0.1".
std::vector<std::string> Targets(KD_PlugInDeviceTemplates& list) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= list.Count(); ++i) {
        auto t = list.Item(i);
        std::string text = t->ProgramId;
        for (int32_t j = 1; j <= t->LonmarkObjects->Count(); ++j) {
            // The first index follows a colon and later ones a dot, so indices 1 and 2 give
            // "…:1.2"; a template with no objects stays a bare program id.
            text += (j == 1 ? ":" : ".") + std::to_string(t->LonmarkObjects->Item(j)->RegIndex);
        }
        out.push_back(text);
    }
    return out;
}

class RegistrationTargets : public ::testing::Test {
protected:
    void SetUp() override {
        // The root has no server or network; the targets come from the catalogue and the INI
        // alone.
        Set(kK, "Path", CatalogueFolder());
        Set(kD + "\\Occ", "ProgramId", kOcc);
        Set(kD + "\\Test", "ProgramId", kTest);
        root = std::make_shared<KD_AvtPlugIns>();
        root->RefreshDeviceList();
        record = root->PlugIns()->Add("Configure", "TorvaOcc.Application");
        record->PlugInIniFileName = PlugInIni("TorvaOcc.ini");
        record->CommandId = "1";
    }

    // Each read replaces the previous targets, as the differing results of consecutive calls in
    // one test show.
    std::vector<std::string> Read(const char* scope, const char* command, bool filter) {
        record->Scope = scope;
        record->CommandId = command;
        record->ReadLnsRegistration20(filter);
        return Targets(*record->DeviceTemplates());
    }

    std::shared_ptr<KD_AvtPlugIns> root;
    KD_PlugInRef record;
};

TEST_F(RegistrationTargets, FromThePlugInIniWithItsExceptions) {
    struct Case {
        const char* scope;
        const char* command;
        std::vector<std::string> targets;
    };
    // Scope 3 gives templates only and scope 4 gives templates with object indices. Scopes "2" and
    // "" give no targets, and "4abc" is read like "4".
    const Case cases[] = {
        {"3", "1", {kOcc, kTest}},
        {"3", "2", {kOcc}},                                   // GenericTest excluded for command 2
        {"4", "1", {std::string(kOcc) + ":1.2", std::string(kTest) + ":1"}},  // stops at the gap
        {"4", "2", {std::string(kOcc) + ":1"}},               // index 2 and all of GenericTest out
        {"2", "1", {}},
        {"", "1", {}},
        {"4abc", "1", {std::string(kOcc) + ":1.2", std::string(kTest) + ":1"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(c.scope, c.command, false), c.targets) << c.scope << "/" << c.command;
}

TEST_F(RegistrationTargets, TheFilterAdmitsOnlyDevicesToInstall) {
    // SetUp marks no device for installation, so a filtered read is empty until one is marked.
    EXPECT_EQ(Read("3", "1", true), std::vector<std::string>{});
    root->PlugInDevices()->ItemByProgramId(kTest)->PlugInsHasToBeInstalled = true;
    EXPECT_EQ(Read("3", "1", true), std::vector<std::string>{kTest});
    EXPECT_EQ(Read("4", "1", true), std::vector<std::string>{std::string(kTest) + ":1"});
    // An empty program id, or the id of a device not marked for installation, is not one to
    // install.
    EXPECT_FALSE(KD_PlugIn::IsProgramIdToInstall("", *root->PlugInDevices()));
    EXPECT_FALSE(KD_PlugIn::IsProgramIdToInstall(kOcc, *root->PlugInDevices()));
    EXPECT_TRUE(KD_PlugIn::IsProgramIdToInstall(kTest, *root->PlugInDevices()));
}

TEST_F(RegistrationTargets, TheDeviceConfigurationApplicationServesTheWholeCatalogue) {
    record->RegisteredServer = cRxtSupport::kDevConfigProgId;
    // With the device configuration ProgID, the whole catalogue becomes the targets at template
    // level, even for scope 4; filtered, even scope 1 gives the marked device.
    EXPECT_EQ(Read("4", "1", false), (std::vector<std::string>{kOcc, kTest}));
    root->PlugInDevices()->ItemByProgramId(kOcc)->PlugInsHasToBeInstalled = true;
    EXPECT_EQ(Read("1", "1", true), std::vector<std::string>{kOcc});
    // Only the exact ProgID: another letter case reads the INI.
    record->RegisteredServer = "KivonDevConfig.Application";
    EXPECT_EQ(Read("3", "2", false), std::vector<std::string>{kOcc});
}

// A template name without a program id is read past; a program id named twice, by the INI or by
// the catalogue, is one target.
TEST_F(RegistrationTargets, UnreadableNamesAreSkippedAndRepeatedProgramIdsTakenOnce) {
    record->PlugInIniFileName = PlugInIni("Broken.ini");
    EXPECT_EQ(Read("4", "1", false), std::vector<std::string>{});
    record->PlugInIniFileName = PlugInIni("Repeated.ini");
    EXPECT_EQ(Read("4", "1", false), std::vector<std::string>{std::string(kOcc) + ":1.2"});
    EXPECT_EQ(Read("3", "1", false), std::vector<std::string>{kOcc});

    // A second catalogue entry with the same program id still yields that id only once.
    Set(kD + "\\Occ Again", "ProgramId", kOcc);
    root->RefreshDeviceList();
    // A new record with the device configuration ProgID reads the refreshed catalogue.
    record = root->PlugIns()->Add("Configure", std::string(cRxtSupport::kDevConfigProgId));
    EXPECT_EQ(Read("4", "1", false), (std::vector<std::string>{kOcc, kTest}));
}

TEST_F(RegistrationTargets, ACommandIdBeyond16BitsEndsTheReadingWithAnError) {
    record->Scope = "3";
    // 70000 does not fit in 16 bits, so reading must throw an AutomationError with Overflow.
    record->CommandId = "70000";
    try {
        record->ReadLnsRegistration20(false);
        ADD_FAILURE() << "no error";
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, runtime::err::Overflow);
    }
}

TEST(RegistrationTargetLists, KeysAndPositions) {
    KD_PlugInDeviceTemplates list;
    // A program id of the wrong length adds nothing and gives nullptr. Adding an id twice throws,
    // and so do lookups by an absent id or an index out of range. Removing an absent id does
    // nothing.
    EXPECT_EQ(list.Add("90000C50"), nullptr);
    ASSERT_NE(list.Add(kOcc), nullptr);
    list.Add(kTest)->LonmarkObjects->Add(3);
    EXPECT_THROW(list.Add(kOcc), runtime::AutomationError);
    EXPECT_EQ(list.ItemByProgramId(kTest)->LonmarkObjects->Item(1)->RegIndex, 3);
    list.RemoveByProgramId(kOcc);
    list.RemoveByProgramId(kOcc);  // absent: ignored
    EXPECT_EQ(list.Count(), 1);
    EXPECT_THROW(list.ItemByProgramId(kOcc), runtime::AutomationError);
    EXPECT_THROW(list.Item(2), runtime::AutomationError);
    EXPECT_THROW(list.Item(1)->LonmarkObjects->Item(2), runtime::AutomationError);
}

TEST(PlugInIni10, SupportedProgramIdsEndAtTheFirstGap) {
    KD_PlugIn record;
    record.PlugInIniFileName = PlugInIni("Legacy.ini");
    // Legacy.ini is in the older INI form and lists both ids; TorvaOcc.ini is not, and reading it
    // leaves SupportedProgIds empty.
    EXPECT_TRUE(record.IsPlugInIni10());
    record.ReadSupportedProgIds10();
    EXPECT_EQ(record.SupportedProgIds, std::string(kOcc) + "," + kTest);
    record.PlugInIniFileName = PlugInIni("TorvaOcc.ini");
    EXPECT_FALSE(record.IsPlugInIni10());
    record.ReadSupportedProgIds10();
    EXPECT_EQ(record.SupportedProgIds, "");
}

}  // namespace
