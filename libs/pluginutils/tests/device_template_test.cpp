/*
 * Checks how a device record's AddDeviceTemplateToLNS works with the demo network's template
 * library. A template the network already has is found and marked with an extension, without
 * adding a template. A missing template is imported from the record's XIF file. A file that is
 * absent, or that names another program id, gives false, a null template and an unchanged template
 * count. The fixture helpers read the system's template list fresh on each call, test for the
 * mark, and write a generated light-sensor XIF into a temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "libs/lnsutils/KD_Extension.h"
#include "libs/pluginutils/tests/registration_fixture.h"
#include "platform/lns/tests/small_xif.h"

namespace {

class AddDeviceTemplate : public DemoNetworkTest {
protected:
    std::shared_ptr<lns::DeviceTemplates> templates() { return system->TemplateLibrary()->DeviceTemplates(); }
    // True when the template's extensions hold the key that KD_PlugInDevice uses to mark templates
    // it has added.
    bool Marked(const std::shared_ptr<lns::DeviceTemplate>& t) {
        return KD_Extension().KdExtensionExists(KD_PlugInDevice::kDeviceTemplateAddedKey,
                                                runtime::Variant(t->Extensions()));
    }
    // The ofstream is a temporary, so it is flushed and closed at the end of the statement, and
    // the file is complete before its path is returned.
    std::string WriteXif(const std::string& program_id_bytes) {
        const auto path = dir.path() / "light.xif";
        std::ofstream(path) << lns_testing::LightSensorXif(program_id_bytes);
        return path.string();
    }
    // The directory lives as long as the fixture, so a written XIF stays readable for the whole
    // test.
    testing_support::TempDir dir;
};

TEST_F(AddDeviceTemplate, FindsTheNetworksTemplateAndMarksIt) {
    auto device = root->PlugInDevices()->ItemByProgramId(kOcc);
    // A path that cannot be read shows that the template came from the network and not from a
    // file.
    device->XifPath = "/nonexistent.xif";
    auto all = templates();
    const int32_t before = all->Count();
    std::shared_ptr<lns::DeviceTemplate> found;
    EXPECT_TRUE(device->AddDeviceTemplateToLNS(all, &found));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name(), "OccSensor");
    EXPECT_TRUE(Marked(found));
    // Finding an existing template adds none, so the library's count stays as it was.
    EXPECT_EQ(templates()->Count(), before);
    EXPECT_TRUE(device->AddDeviceTemplateToLNS(all));  // again: the record is updated, not doubled
    // After two calls the template still holds exactly one extension.
    EXPECT_EQ(found->Extensions()->Count(), 1);
}

TEST_F(AddDeviceTemplate, ImportsAMissingTemplateFromItsXif) {
    // The record's program id is written as plain hex; the XIF below carries the same id with
    // colons, and the import must accept it as a match.
    auto device = root->PlugInDevices()->Add("SW", "O", "Light sensor", "90000C500A0B0C0D");
    device->DeviceTemplateName = "ImportedSensor";
    device->XifPath = WriteXif("90:00:0C:50:0A:0B:0C:0D");
    auto all = templates();
    std::shared_ptr<lns::DeviceTemplate> imported;
    EXPECT_TRUE(device->AddDeviceTemplateToLNS(all, &imported));
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->Name(), "ImportedSensor");
    EXPECT_EQ(imported->ProgramId(), "90000C500A0B0C0D");
    EXPECT_TRUE(Marked(imported));
    // The imported template is reachable by name through the system, down to a network variable of
    // its LonMark object.
    EXPECT_EQ(templates()->Item("ImportedSensor")->Interface()->LonMarkObjects()->Item("Light Sensor")
                  ->NetworkVariables()->Item("nvoLux")->Length(), 2);
}

TEST_F(AddDeviceTemplate, AFileThatCannotBeImportedGivesFalseAndNoTemplate) {
    struct Case {
        const char* what;
        std::string xif;
    };
    // The second case has a readable file whose program id differs from the record's in its last
    // byte.
    const Case cases[] = {
        {"missing file", "/nonexistent/light.xif"},
        {"another program id", WriteXif("90:00:0C:50:0A:0B:0C:0E")},
    };
    for (const auto& c : cases) {
        auto device = root->PlugInDevices()->Add("SW", "O", "Light sensor", "90000C500A0B0C0D");
        device->DeviceTemplateName = "ImportedSensor";
        device->XifPath = c.xif;
        auto all = templates();
        const int32_t before = all->Count();
        std::shared_ptr<lns::DeviceTemplate> imported;
        // Each case adds a fresh record, so one case's outcome cannot carry into the next.
        EXPECT_FALSE(device->AddDeviceTemplateToLNS(all, &imported)) << c.what;
        EXPECT_EQ(imported, nullptr) << c.what;
        EXPECT_EQ(templates()->Count(), before) << c.what;
    }
}

}  // namespace
