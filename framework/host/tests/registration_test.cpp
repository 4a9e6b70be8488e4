/*
 * Checks how the plug-in registers its commands as component applications on the LonMark objects
 * of a project, through M_PlugIn_LMO::RegisterInProject. The globals gobjRegResult and
 * gstrProgramIdsToRegister carry its input and result. Register sets both globals, runs
 * registration on a network path and returns what the plug-in wrote into the result object. AppsOf
 * opens a fresh object server and reads what registration left on a device template's object,
 * chosen by index.
 */
#include "framework/host/M_PlugIn_LMO.h"
#include "framework/host/host_steps.h"
#include "framework/host/tests/host_fixture.h"
#include "libs/inifile/vq_inifil.h"
#include "platform/lns/component_app.h"
#include "platform/lns/device_template.h"
#include "platform/lns/lonmark_object.h"

namespace host_test {
namespace {

using namespace M_PlugIn_Declarations;

// A tool's result object: an Integer property "RegResult".
class ResultRecorder : public automation::DispatchTable {
public:
    // Exposes RegResult as property 1, storing what the plug-in writes as a 16-bit integer.
    ResultRecorder() {
        AddProperty("RegResult", 1, [this](auto) { return runtime::Variant(value); },
                    [this](auto, const runtime::Variant& v) { value = v.ToInt16(); });
    }
    // 99 means no result was written.
    int16_t value = 99;
};

class RegistrationTest : public HostTest {
public:
    void SetUp() override {
        HostTest::SetUp();
        // InitApp runs before every test so the plug-in's globals are set up before registration.
        M_PlugIn::InitApp();
    }

    static std::shared_ptr<lns::ComponentApps> AppsOf(const std::string& templ, int32_t index) {
        auto server = lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item("Demo")->Systems()->Item(1)->TemplateLibrary()->DeviceTemplates()
            ->Item(templ)->Interface()->LonMarkObjects()->ItemByIndex(index)->ComponentApps();
    }

    int16_t Register(const std::string& ids = "", std::string path = "Demo") {
        auto recorder = std::make_shared<ResultRecorder>();
        // The plug-in reports its outcome by writing RegResult on this object.
        gobjRegResult = recorder;
        gstrProgramIdsToRegister = ids;
        int32_t mode = 0;
        M_PlugIn_LMO::RegisterInProject(path, mode);
        return recorder->value;
    }
};

TEST_F(RegistrationTest, EveryEnabledCommandOnEveryListedObject) {
    EXPECT_EQ(Register(), 0);
    EXPECT_TRUE(ui->MessageBoxes.empty());
    EXPECT_FALSE(host::StartFailed());
    // Number 2 in the list is the object of index 1; number 1 the object of index 0.
    EXPECT_EQ(AppsOf("Sensor", 0)->Count(), 0);
    // Sensor's object at index 1 and Other's at index 0 each get both commands in the same order.
    // Both share the same class, version, manufacturer and server.
    for (const auto& [templ, index] : {std::pair{"Sensor", 1}, std::pair{"Other", 0}}) {
        SCOPED_TRACE(templ);
        auto apps = AppsOf(templ, index);
        ASSERT_EQ(apps->Count(), 2);
        struct Expected {
            const char* name;
            int32_t command;
            const char* description;
        };
        const Expected expected[] = {{"configure test device", 13, "Configuration plug-in for the test device"},
                                     {"monitor test device", 21, "Monitoring plug-in for the test device"}};
        for (int i = 0; i < 2; ++i) {
            auto app = apps->Item(i + 1);
            EXPECT_EQ(app->Name(), expected[i].name);
            EXPECT_EQ(app->CommandId(), expected[i].command);
            EXPECT_EQ(app->ComponentClassId(), 28);
            EXPECT_EQ(app->Description(), expected[i].description);
            EXPECT_EQ(app->Version(), "1.3");
            EXPECT_EQ(app->ManufacturerId(), "000C5");
            EXPECT_EQ(app->RegisteredServer(), "TorvaTestPlugIn.Application");
            EXPECT_TRUE(app->Default());
        }
    }
    // Registering again updates the entries instead of adding.
    EXPECT_EQ(Register(), 0);
    // There are still two entries after the second run.
    EXPECT_EQ(AppsOf("Sensor", 1)->Count(), 2);
}

TEST_F(RegistrationTest, TheIniCheckAcceptsExactlyTheRegisteredObjects) {
    ASSERT_EQ(Register(), 0);
    auto server = lns::ObjectServer::Create();
    server->Open();
    auto devices = server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
                       ->Subsystems()->Item(1)->AppDevices();
    for (const auto& [device, object] : {std::pair{"Occ 1", "Node"}, std::pair{"Occ 1", "Occupancy Sensor"},
                                         std::pair{"Other 1", "Thing"}}) {
        SCOPED_TRACE(std::string(device) + " " + object);
        std::shared_ptr<lns::AppDevice> found_device;
        std::shared_ptr<lns::LonMarkObjects> lmos;
        std::shared_ptr<lns::LonMarkObject> lmo;
        // The INI check must accept an object exactly when registration gave its template object
        // component applications.
        const bool accepted = gobjIniFile->VqIniCheckLmos10(devices, device, object, found_device, lmos, lmo);
        auto templ = std::string(device) == "Occ 1" ? "Sensor" : "Other";
        // The object's index picks the template object to compare with.
        auto index = devices->Item(device)->Interface()->LonMarkObjects()->Item(object)->Index();
        EXPECT_EQ(accepted, AppsOf(templ, index)->Count() > 0);
    }
}

TEST_F(RegistrationTest, FailuresGiveMinusOneOrTheirMessage) {
    // A program id that matches no template and a network that does not exist both give -1, and
    // nothing is registered.
    EXPECT_EQ(Register("90000C5099999999"), -1) << "no template passes the filter";
    EXPECT_EQ(Register("", "Nowhere"), -1) << "no such network";
    EXPECT_EQ(AppsOf("Sensor", 1)->Count(), 0);
    // Without a result object the failure is told, naming the network.
    gobjRegResult.reset();
    std::string path = "Nowhere";
    int32_t mode = 0;
    // The flag is reset first, so the check below shows that this call set it.
    host::ResetStartFailed();
    M_PlugIn_LMO::RegisterInProject(path, mode);
    EXPECT_TRUE(host::StartFailed());  // the program's exit status says so
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(LastMessage(), "Errors occurred while registering the plug-in in Nowhere.");
    EXPECT_EQ(ui->MessageBoxes.back().Icon(), forms::msgbox::Critical);
}

TEST_F(RegistrationTest, TheFilterIsACaseBlindSearchInTheList) {
    // The id in lower case still matches among other items, so only Other's object is registered.
    EXPECT_EQ(Register("x,90000c50ff000001,y"), 0);
    EXPECT_EQ(AppsOf("Other", 0)->Count(), 2);
    EXPECT_EQ(AppsOf("Sensor", 1)->Count(), 0);
}

TEST_F(RegistrationTest, TheRegistryEntryIsWrittenAndRemoved) {
    // Register writes the program id as the key's default value, plus Name and Manufacturer
    // values. Unregister deletes the whole key.
    M_LNS_Utilities::Register();
    EXPECT_EQ(registry::ReadValue(registry::Hive::LocalMachine, kPlugInsKey, "").value_or(""), "TorvaTestPlugIn.Application");
    EXPECT_EQ(registry::ReadValue(registry::Hive::LocalMachine, kPlugInsKey, "Name").value_or(""),
              "Configuration plug-in for the test device");
    EXPECT_EQ(registry::ReadValue(registry::Hive::LocalMachine, kPlugInsKey, "Manufacturer").value_or(""), "Test Devices Ltd.");
    M_LNS_Utilities::Unregister();
    EXPECT_FALSE(registry::KeyExists(registry::Hive::LocalMachine, kPlugInsKey));
}

}  // namespace
}  // namespace host_test
