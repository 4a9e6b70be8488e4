// Registration through a real plug-in program: the host's test plug-in, created out of process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/tests/catalogue_fixture.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/process/process.h"

namespace {

using namespace catalogue_fixture;

// Program ids written for the catalogue's Sensor and Other entries.
constexpr const char* kSensor = "90000C5001020304";
constexpr const char* kOther = "90000C50FF000001";

class OutOfProcessRegistration : public ::testing::Test {
protected:
    void SetUp() override {
        server = lns::ObjectServer::Create();
        server->Open();
        std::ifstream in(HostTestData() / "host.lnsnet");
        std::stringstream text;
        text << in.rdbuf();
        lns::CreateNetwork(*server, "Demo", lns::ParseDescription(text.str()));
        network = server->Networks()->Item("Demo");
        // The test plug-in is started with "/regserver" and must exit with 0 before any catalogue
        // key is set.
        ASSERT_EQ(process::Wait(process::Start(TestPlugIn(), {"/regserver"})), 0);

        Set(kK, "Path", CatalogueFolder());
        Set(kD + "\\Sensor", "ProgramId", kSensor);
        Set(kD + "\\Other", "ProgramId", kOther);
        root = std::make_shared<KD_AvtPlugIns>();
        root->ObjectServer = server;
        root->Network = network;
        root->RefreshDeviceList();
        // Only the sensor is marked for installation, and a filter is assigned to the device list
        // before the record is made.
        root->PlugInDevices()->ItemByProgramId(kSensor)->PlugInsHasToBeInstalled = true;
        root->PlugInDevices()->Filter(DF_NO_FILTER);
        // The record's file is the test plug-in program itself, and its INI comes from
        // program_dir.
        record = root->PlugIns()->Add("Configure", "TorvaTestPlugIn.Application", TestPlugIn());
        record->PlugInIniFileName = program_dir.IniFile().string();
        record->PlugInRegName = "Test plug-in";
        record->Scope = "4";
    }
    // Picks a LonMark object by 1-based position rather than by name.
    std::shared_ptr<lns::LonMarkObject> Object(const char* templ, int32_t position) {
        return network->Systems()->Item(1)->TemplateLibrary()->DeviceTemplates()->Item(templ)
            ->Interface()->LonMarkObjects()->Item(position);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    TestPlugInFolder program_dir;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<KD_AvtPlugIns> root;
    KD_PlugInRef record;
};

TEST_F(OutOfProcessRegistration, TheProgramRegistersItsCommandsAndAnswersThroughTheResultBox) {
    EXPECT_TRUE(record->RegisterInLns());
    EXPECT_EQ(record->RegResult, 0);
    EXPECT_TRUE(record->Registered());
    // Both ids the plug-in supports are listed, comma-separated, even though only the sensor was
    // sent.
    EXPECT_EQ(record->SupportedProgIds, std::string(kSensor) + "," + kOther);
    // Only the device to install was sent: the program registered at the sensor's object alone.
    EXPECT_GE(Object("Sensor", 2)->ComponentApps()->Count(), 1);
    EXPECT_EQ(Object("Other", 1)->ComponentApps()->Count(), 0);
    int32_t register_entries = 0;
    for (const auto& app : network->Systems()->Item(1)->ComponentApps()->All()) {
        // Counts the entries of the register command, command 50 and class 3, under the record's
        // registration name.
        if (app->Name() == "Test plug-in" && app->CommandId() == 50 && app->ComponentClassId() == 3) ++register_entries;
    }
    EXPECT_EQ(register_entries, 1);
    // The program was also started with "/REG:" and wrote its entry.
    EXPECT_TRUE(WaitForKey(kTestPlugInEntry));
}

}  // namespace
