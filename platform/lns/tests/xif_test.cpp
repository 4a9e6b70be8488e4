#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/lns/tests/network_fixture.h"
#include "platform/lns/xif_importer.h"
#include "platform/lns/xif_reader.h"

namespace {

std::string XifText(const std::string& name) { return lns_testing::ReadFixture("xif/" + name); }
std::string XifPath(const std::string& name) {
    return (testing_support::SourceDir() / "data" / "xif" / name).string();
}

std::vector<std::string> NvNames(const std::vector<lns::NvDesc>& nvs) {
    std::vector<std::string> out;
    for (const auto& nv : nvs) out.push_back(nv.name);
    return out;
}

TEST(XifReader, ReadsTheOccupancySensorsInterface) {
    const auto xif = lns::ParseXif(XifText("occsensor.xif"));
    EXPECT_EQ(xif.program_id, "90000C5003060A01");
    const auto& t = xif.interface;
    ASSERT_EQ(t.lmos.size(), 1u);
    EXPECT_EQ(t.lmos[0].name, "Occupancy Sensor");
    EXPECT_EQ(t.lmos[0].type, 1060);
    EXPECT_EQ(NvNames(t.lmos[0].nvs), (std::vector<std::string>{"nvoOccupancy", "nvoAlarm"}));
    EXPECT_EQ(NvNames(t.nvs), std::vector<std::string>{"nviTimeSet"});
    const auto& alarm = t.lmos[0].nvs[1];
    EXPECT_EQ(alarm.type_id, 95);
    EXPECT_EQ(alarm.length, 2);
    ASSERT_EQ(alarm.fields.size(), 2u);
    EXPECT_TRUE(alarm.fields[1].is_signed);
    ASSERT_EQ(alarm.cps.size(), 1u);
    EXPECT_EQ(alarm.cps[0].name, "nciAlarmMaxLength");
    ASSERT_EQ(t.cps.size(), 1u);
    EXPECT_EQ(t.cps[0].value, (std::vector<uint8_t>{1, 5}));
    EXPECT_EQ(t.cps[0].format, "RAW");
    ASSERT_EQ(t.lmos[0].cps.size(), 2u);
    EXPECT_EQ(t.lmos[0].cps[1].name, "MaxSendTime");
    EXPECT_EQ(t.lmos[0].cps[1].type_index, 49);
    EXPECT_EQ(t.lmos[0].cps[1].value, (std::vector<uint8_t>{0, 60}));

    ASSERT_EQ(xif.variables.size(), 3u);
    EXPECT_TRUE(xif.variables[0].output);
    EXPECT_EQ(xif.variables[0].object, 0);
    EXPECT_FALSE(xif.variables[2].output);
    EXPECT_EQ(xif.variables[2].object, -1);
    EXPECT_EQ(xif.variables[2].index, 2);
}

TEST(XifReader, ReadsObjectArraysAndChangeableTypes) {
    const auto xif = lns::ParseXif(XifText("generictest.xif"));
    EXPECT_EQ(xif.program_id, "90000C50FF000001");
    const auto& t = xif.interface;
    ASSERT_EQ(t.lmos.size(), 3u);
    EXPECT_EQ(t.lmos[0].name, "Node Object");
    EXPECT_EQ(t.lmos[1].type, 3200);
    EXPECT_EQ(t.lmos[2].type, 3200);
    EXPECT_EQ(t.lmos[2].index, 2);
    EXPECT_TRUE(t.lmos[0].nvs[0].changeable);
    EXPECT_EQ(t.lmos[0].nvs[0].format, "SIGNED");
    EXPECT_FALSE(t.lmos[0].nvs[1].changeable);
    EXPECT_EQ(NvNames(t.lmos[2].nvs), std::vector<std::string>{"nvoSwitch"});
    EXPECT_EQ(t.lmos[1].cps[0].format, "SIGNED");
}

TEST(XifReader, FaultsNameTheirLine) {
    const std::string head = "File: x\n*\n90:00:0C:50:03:06:0A:01\n\"&3.4@1060\"\n*\n";
    struct Case {
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"", 1},
        {"File: x\nno star\n", 2},
        {"*\n90:00:0C:50:03:06:0A\n", 2},
        {"*\n90:00:0C:50:03:06:0A:0G\n", 2},
        {"*\n90-00-0C-50-03-06-0A-01\n", 2},
        {"*\n90:00:0C:50:03:06:0A:01\n1 x 3\n", 3},
        {"*\n90:00:0C:50:03:06:0A:01\n1 2\n", 3},
        {"*\n90:00:0C:50:03:06:0A:01\n\"&3.4@abc\"\n", 3},
        {"*\n90:00:0C:50:03:06:0A:01\n\"&3.4@1060[0\"\n", 3},
        {"*\n90:00:0C:50:03:06:0A:01\n\"&3.4@1060[99999\"\n", 3},
        {"*\n90:00:0C:50:03:06:0A:01\n\"&3.4@1060\"\nVAR x\n", 4},
        {head + "FILE x\n", 6},
        {head + "VAR nvoA 0 0 0 0\n0 1\n\"@5|1\"\n", 8},
        {head + "VAR nvoA 0 0 0 0\n0 2\n", 7},
        {head + "VAR nvoA 0 0 0 0\n0 1\n\"@0|1\"\n95 * 0\n", 9},
        {head + "VAR nvoA 0 0 0 0\n0 1\n\"@0|1\"\n95 * 1\n0 5 0\n", 10},
        {head + "VAR nvoA 0 0 0 0\n0 1\n\"@0|1\"\n95 * 1\n227 4 0\n", 10},
        {head + "VAR nvoA 0 0 0 0\n0 1\n\"@0|1\"\n95 * 1\n", 9},
        {head + "VAR nvoA 0 0 0 0\n0 1\n\"\"\n95 * 1\n0 1 0\nVAR NVOA 1 0 0 0\n", 11},
        {head + "VAR nvo-A 0 0 0 0\n", 6},
        {head + "CP Cp1 1 3 1 2 RAW\n\"\"\n1\n", 8},
        {head + "CP Cp1 1 3 1 1 FANCY\n", 6},
        {head + "CP Cp1 1 3 1 1 RAW\n\"@0|nvoMissing\"\n1\n", 8},
        {head + "CP Cp1 1 3 1 1 RAW\n\"0\"\n1\n", 8},
        {head + "CP Cp1 1 3 1 1 RAW\nunquoted\n", 7},
        {head + "CP Cp1 1 3 1 1 RAW\n\"\"\n256\n", 8},
    };
    for (const auto& c : cases) {
        try {
            lns::ParseXif(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const lns::XifError& e) {
            EXPECT_EQ(e.line, c.line) << c.text << " -> " << e.what();
        }
    }
}

class XifImport : public lns_testing::NetworkTest {
protected:
    std::shared_ptr<lns::DeviceTemplates> Templates() { return system->TemplateLibrary()->DeviceTemplates(); }
};

TEST_P(XifImport, EachDemoDeviceBecomesATemplate) {
    lns::XifImporter importer;
    const int32_t before = Templates()->Count();
    std::shared_ptr<lns::DeviceTemplate> occ, test;
    ASSERT_EQ(importer.ImportDeviceTemplate(Templates(), "OccSensor", XifPath("occsensor.xif"), occ), 0)
        << importer.LastError;
    ASSERT_EQ(importer.ImportDeviceTemplate(Templates(), "GenericTest", XifPath("generictest.xif"), test), 0)
        << importer.LastError;
    EXPECT_EQ(Templates()->Count(), before + 2);

    EXPECT_EQ(occ->Name(), "OccSensor");
    EXPECT_EQ(occ->ProgramId(), "90000C5003060A01");
    auto lmo = occ->Interface()->LonMarkObjects()->Item("Occupancy Sensor");
    EXPECT_EQ(lmo->NetworkVariables()->Count(), 2);
    EXPECT_EQ(lmo->NetworkVariables()->Item("nvoAlarm")->TypeId(), 95);
    EXPECT_EQ(lmo->NetworkVariables()->Item("nvoAlarm")->Length(), 2);
    EXPECT_EQ(lmo->ConfigProperties()->Item("MaxSendTime")->Value(), "60");
    EXPECT_EQ(occ->Interface()->ConfigProperties()->Item("DeviceVersion")->Value(), "1\t5");
    EXPECT_EQ(occ->Interface()->NetworkVariables()->Item("nviTimeSet")->Length(), 2);

    auto switches = test->Interface()->LonMarkObjects();
    EXPECT_EQ(switches->Count(), 3);
    EXPECT_TRUE(switches->Item("Node Object")->NetworkVariables()->Item("nvoLevel")->ChangeableType());
    EXPECT_EQ(switches->ItemByIndex(1)->ConfigProperties()->Item("Offset")->Value(), "-10");

    // The same name again is refused and changes nothing.
    std::shared_ptr<lns::DeviceTemplate> again;
    EXPECT_EQ(importer.ImportDeviceTemplate(Templates(), "occsensor", XifPath("occsensor.xif"), again),
              lns::XifImporter::kNameTaken);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(importer.ImportDeviceTemplate(Templates(), "Other", XifPath("occsensor.xif"), again,
                                            "90000C50FF000001"),
              lns::XifImporter::kOtherProgramId);
    EXPECT_EQ(importer.ImportDeviceTemplate(Templates(), "Lower", XifPath("occsensor.xif"), again,
                                            "90000c5003060a01"),
              lns::XifImporter::kImported);
    EXPECT_EQ(Templates()->Count(), before + 3);
}

TEST_P(XifImport, UnreadableOrForeignFilesAddNothing) {
    const std::filesystem::path bad = home.path() / "bad.xif";
    std::ofstream(bad) << "*\n90:00:0C:50:03:06:0A:01\n\"&3.4@1060\"\n*\nVAR nvoA 0 0 0 0\n";
    struct Case {
        std::string path;
        int16_t result;
    };
    const Case cases[] = {
        {XifPath("missing.xif"), lns::XifImporter::kFileNotReadable},
        {"", lns::XifImporter::kFileNotReadable},
        {home.path().string(), lns::XifImporter::kFileNotReadable},
        {bad.string(), lns::XifImporter::kNotXif},
    };
    const int32_t before = Templates()->Count();
    for (const auto& c : cases) {
        lns::XifImporter importer;
        std::shared_ptr<lns::DeviceTemplate> imported;
        EXPECT_EQ(importer.ImportDeviceTemplate(Templates(), "New", c.path, imported), c.result) << c.path;
        EXPECT_EQ(imported, nullptr);
        EXPECT_FALSE(importer.LastError.empty());
    }
    EXPECT_EQ(Templates()->Count(), before);
}

INSTANTIATE_TEST_SUITE_P(Backends, XifImport,
                         testing::Values(lns_testing::Backend::File, lns_testing::Backend::Server),
                         lns_testing::BackendName);

}  // namespace
