/*
 * Tests RegisterInLns and RegisterAllPlugIns against the demo network. Each scope writes its
 * entries at its own level in one transaction: server, system, device templates or LonMark
 * objects. An update-only pass adds no entries. On an error the entries already written stay and
 * RegResult is -37. A transaction opened elsewhere is left open. RecordingApplication stands in
 * for a plug-in program that registers itself: it records the ids it is given and the command it
 * receives, and sends its answer back through the result box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/pluginutils/KD_PlugInDeviceTemplates.h"
#include "libs/pluginutils/cRegResult.h"
#include "libs/pluginutils/classes.h"
#include "libs/pluginutils/tests/registration_fixture.h"
#include "platform/automation/class_table.h"

namespace {

using namespace catalogue_fixture;

class Registration : public DemoNetworkTest {
protected:
    // Server entries persist across the per-case networks, so tests take the difference from a
    // count read beforehand.
    int32_t ServerEntries() { return server->ComponentApps()->Count(); }
    // Every registration adds the register-command entry, so it is taken out of the system count.
    int32_t SystemEntries() { return system->ComponentApps()->Count() - RegisterEntries(); }
    int32_t TemplateEntries() {
        return Template("OccSensor")->ComponentApps()->Count() + Template("GenericTest")->ComponentApps()->Count();
    }
    int32_t ObjectEntries() {
        return Object("OccSensor", "Occupancy Sensor")->ComponentApps()->Count() +
               Object("GenericTest", "Test Object")->ComponentApps()->Count();
    }
};

// Scope 1 writes one server entry, 2 one system entry, 3 one per template and 4 one per object.
// Scopes "0", "" and "9" write nothing and leave Registered false, yet still return true with
// RegResult 0.
TEST_F(Registration, EachScopeWritesItsPlacesInOneTransaction) {
    struct Case {
        const char* scope;
        int32_t server, system, templates, objects;
        bool registered;
    };
    const Case cases[] = {
        {"1", 1, 0, 0, 0, true},  {"2", 0, 1, 0, 0, true}, {"3", 0, 0, 2, 0, true},
        {"4", 0, 0, 0, 2, true},  {"0", 0, 0, 0, 0, false}, {"", 0, 0, 0, 0, false},
        {"9", 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // Calling SetUp again gives this case a network of its own, after the one gtest's own
        // SetUp made.
        SetUp();
        // The server's entries outlive the case's network.
        const int32_t server_before = ServerEntries();
        auto record = AddRecord("Demo.ini", c.scope);
        EXPECT_TRUE(record->RegisterInLns()) << c.scope;
        EXPECT_EQ(record->RegResult, 0) << c.scope;
        EXPECT_EQ(record->Registered(), c.registered) << c.scope;
        EXPECT_EQ(ServerEntries() - server_before, c.server) << c.scope;
        EXPECT_EQ(SystemEntries(), c.system) << c.scope;
        EXPECT_EQ(TemplateEntries(), c.templates) << c.scope;
        EXPECT_EQ(ObjectEntries(), c.objects) << c.scope;
        // Every scope, even one that writes nothing, adds exactly one register entry.
        EXPECT_EQ(RegisterEntries(), 1) << c.scope;
        EXPECT_FALSE(system->InTransaction()) << c.scope;
        // Only the scope 4 case checks the fields of the written entry.
        if (std::string(c.scope) != "4") continue;
        auto entry = Object("OccSensor", "Occupancy Sensor")->ComponentApps()->Item(1);
        EXPECT_EQ(entry->Name(), "Configure");
        EXPECT_EQ(entry->RegisteredServer(), "TorvaOccSensor.Application");
        EXPECT_EQ(entry->ComponentClassId(), 28);
        EXPECT_EQ(entry->CommandId(), 1);
        EXPECT_EQ(entry->Version(), "1.0");
    }
}

TEST_F(Registration, RegisteringAgainUpdatesAndUpdateOnlyAddsNothing) {
    auto record = AddRecord("Demo.ini", "4");
    // Update-only finds the places but adds no object entries; Registered is still true and the
    // register entry is still added.
    EXPECT_TRUE(record->RegisterInLns(true));
    EXPECT_EQ(record->RegResult, 0);
    EXPECT_TRUE(record->Registered());  // places were found
    EXPECT_EQ(ObjectEntries(), 0);
    EXPECT_EQ(RegisterEntries(), 1);    // added even when only updating

    EXPECT_TRUE(record->RegisterInLns());
    record->Version = "2.0";
    // After a full registration, an update with a new version changes the existing entry rather
    // than adding one, so the counts stay as they were.
    EXPECT_TRUE(record->RegisterInLns(true));
    EXPECT_EQ(ObjectEntries(), 2);
    EXPECT_EQ(Object("OccSensor", "Occupancy Sensor")->ComponentApps()->Item(1)->Version(), "2.0");
    EXPECT_EQ(RegisterEntries(), 1);
}

TEST_F(Registration, TemplatesTheNetworkLacksAreSkipped) {
    // This device's program id has no template in the network: the record still lists three target
    // templates, but entries are written for two.
    root->PlugInDevices()->Add("SW", "O", "Other", "90000C50FF0000AA")->PlugInsHasToBeInstalled = true;
    auto record = AddRecord("Demo.ini", "3");
    record->RegisteredServer = "kivonDevConfig.Application";
    EXPECT_TRUE(record->RegisterInLns());
    EXPECT_EQ(record->DeviceTemplates()->Count(), 3);
    EXPECT_EQ(TemplateEntries(), 2);
    EXPECT_EQ(record->RegResult, 0);
}

TEST_F(Registration, AnErrorKeepsWhatWasWrittenAndTellsWhetherAnythingWas) {
    struct Case {
        const char* what;
        const char* ini;
        const char* scope;
        const char* command;
        bool registered;
        int32_t objects;
    };
    // Each case must give false and RegResult -37, keep whatever was written before the error, and
    // close the transaction.
    const Case cases[] = {
        // Object 1 of the sensor is written, then there is no object 2.
        {"missing object index", "TorvaOcc.ini", "4", "1", true, 1},
        {"command id not a number", "Demo.ini", "4", "abc", false, 0},
        {"command id beyond 16 bits for the exceptions", "Demo.ini", "4", "70000", false, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        auto record = AddRecord(c.ini, c.scope, c.command);
        EXPECT_FALSE(record->RegisterInLns()) << c.what;
        EXPECT_EQ(record->RegResult, -37) << c.what;
        EXPECT_EQ(record->Registered(), c.registered) << c.what;
        EXPECT_EQ(ObjectEntries(), c.objects) << c.what;
        EXPECT_FALSE(system->InTransaction()) << c.what;
    }
}

TEST_F(Registration, ATransactionOpenedByAnotherIsLeftToIt) {
    // With a transaction already open, registration fails and leaves that transaction open; after
    // it is cancelled no system entry remains.
    system->StartTransaction();
    auto record = AddRecord("Demo.ini", "2");
    EXPECT_FALSE(record->RegisterInLns());
    EXPECT_EQ(record->RegResult, -37);
    EXPECT_FALSE(record->Registered());
    EXPECT_TRUE(system->InTransaction());
    system->CancelTransaction();
    EXPECT_EQ(SystemEntries(), 0);
}

TEST_F(Registration, WithoutNetworkTheResultIsAnError) {
    root->Network.reset();
    auto record = AddRecord("Demo.ini", "2");
    EXPECT_FALSE(record->RegisterInLns());
    EXPECT_EQ(record->RegResult, -37);
}

TEST_F(Registration, BulkRegistrationTriesEveryRecord) {
    // An empty record list registers without failing.
    EXPECT_TRUE(root->PlugIns()->RegisterAllPlugIns());
    auto good = AddRecord("Demo.ini", "3");
    auto bad = AddRecord("TorvaOcc.ini", "4");
    auto later = AddRecord("Demo.ini", "2");
    // The failing record makes the bulk result false, yet the record after it is still registered.
    EXPECT_FALSE(root->PlugIns()->RegisterAllPlugIns());
    EXPECT_EQ(good->RegResult, 0);
    EXPECT_EQ(bad->RegResult, -37);
    EXPECT_EQ(later->RegResult, 0);
    EXPECT_EQ(TemplateEntries(), 2);
    EXPECT_EQ(SystemEntries(), 1);
    bad->Scope = "3";
    // Once the bad record's scope is changed, an update-only pass over all three records succeeds.
    EXPECT_TRUE(root->PlugIns()->RegisterAllPlugIns(true));
}

// A plug-in program's automation object as the registration through the program sees it.
class RecordingApplication : public automation::DispatchTable {
public:
    // Both are static, so every instance shares them, and the test fixture resets them in its
    // SetUp.
    static inline std::vector<std::string> calls;
    static inline int16_t answer = 0;

    RecordingApplication() {
        AddProperty("ProgramIdsToRegister", 1, [](auto) { return runtime::Variant(); },
                    [](auto, const runtime::Variant& v) { calls.push_back("ids=" + v.ToString()); });
        // The object assigned to RegResult is kept; SendCommand writes answer into that object's
        // own RegResult.
        AddProperty("RegResult", 2, [](auto) { return runtime::Variant(); }, {},
                    [this](auto, const runtime::Variant& v) { result_ = v; });
        AddMethod("SendCommand", 3, [this](auto args) {
            calls.push_back("SendCommand " + args[0].ToString() + " " + args[1].ToString() + " " +
                            args[2].ToString());
            automation::DispatchOf(result_)->Let("RegResult", runtime::Variant(answer));
            return runtime::Variant();
        });
    }

private:
    runtime::Variant result_;
};

class RegistrationThroughProgram : public Registration {
protected:
    void SetUp() override {
        Registration::SetUp();
        RecordingApplication::calls.clear();
        RecordingApplication::answer = 0;
        // Registering the ProgID with a factory makes the registration create a
        // RecordingApplication instead of a real program.
        automation::RegisterClass("TorvaLegacy.Application", "{7D1F0C2A-5B34-4E8A-9C61-3F2E1D0B9A87}",
                                  [] { return std::make_shared<RecordingApplication>(); });
        record = AddRecord("Legacy.ini", "4");
        record->RegisteredServer = "TorvaLegacy.Application";
        // The program file is the test plug-in, which registration also starts with "/REG:".
        record->PlugInFilename = TestPlugIn();
        // A filter is assigned, so the devices to install can be sent to the program.
        root->PlugInDevices()->Filter(DF_NO_FILTER);
    }
    KD_PlugInRef record;
    TestPlugInFolder program_dir;
};

TEST_F(RegistrationThroughProgram, TheProgramRegistersTheFilteredDevicesItSupports) {
    // kTest is unmarked, so only kOcc goes to the program, while SupportedProgIds from the INI
    // still lists both.
    root->PlugInDevices()->ItemByProgramId(kTest)->PlugInsHasToBeInstalled = false;
    EXPECT_TRUE(record->RegisterInLns());
    EXPECT_EQ(record->RegResult, 0);
    EXPECT_TRUE(record->Registered());
    EXPECT_EQ(record->SupportedProgIds, std::string(kOcc) + "," + kTest);
    EXPECT_EQ(RecordingApplication::calls,
              (std::vector<std::string>{"ids=" + std::string(kOcc), "SendCommand 50 3 Demo"}));
    EXPECT_EQ(RegisterEntries(), 1);
    EXPECT_EQ(ObjectEntries(), 0);  // the program registers its own entries
    EXPECT_TRUE(WaitForKey(kTestPlugInEntry));  // and was started with "/REG:"

    // The program's answer becomes RegResult, and a non-zero answer makes RegisterInLns return
    // false.
    RecordingApplication::answer = -1;
    EXPECT_FALSE(record->RegisterInLns());
    EXPECT_EQ(record->RegResult, -1);
}

TEST_F(RegistrationThroughProgram, NothingToSendOrNoProgram) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        bool result, registered;
        int32_t register_entries;
    };
    // In every case RegResult is 100 and the program receives no call. A new record after a
    // refresh has no filter assigned, and with no device to install there is nothing to send. A
    // ProgID that cannot be created gives false, yet Registered is true and one register entry is
    // written.
    const Case cases[] = {
        {"no filter assigned yet",
         [&] { root->RefreshDeviceList(); record = root->PlugIns()->Add("C", "TorvaLegacy.Application");
               record->PlugInIniFileName = PlugInIni("Legacy.ini"); },
         true, false, 0},
        {"no device to install",
         [&] { for (int32_t i = 1; i <= 2; ++i) root->PlugInDevices()->Item(i)->PlugInsHasToBeInstalled = false; },
         true, false, 0},
        {"the ProgID cannot be created", [&] { record->RegisteredServer = "Nobody.Application"; }, false, true, 1},
    };
    for (const auto& c : cases) {
        // Running SetUp again clears the recorded calls and replaces the record before each case's
        // own setup.
        SetUp();
        c.setup();
        EXPECT_EQ(record->RegisterInLns(), c.result) << c.what;
        EXPECT_EQ(record->RegResult, 100) << c.what;
        EXPECT_EQ(record->Registered(), c.registered) << c.what;
        EXPECT_EQ(RegisterEntries(), c.register_entries) << c.what;
        EXPECT_TRUE(RecordingApplication::calls.empty()) << c.what;
    }
}

TEST_F(RegistrationThroughProgram, UpdateOnlyRegistersDirectly) {
    record->Scope = "3";
    // Update-only registers directly, without calling the program.
    EXPECT_TRUE(record->RegisterInLns(true));
    EXPECT_TRUE(RecordingApplication::calls.empty());
    EXPECT_EQ(record->RegResult, 0);
}

TEST(RegResultBox, IsCreatableAndReadByName) {
    RegisterPlugInUtilsClasses();
    RegisterPlugInUtilsClasses();
    auto box = automation::DispatchOf(runtime::Variant(automation::CreateObject(kRegResultProgId)));
    // A new box starts at 0, and a Let with the name in lower case still reaches RegResult.
    EXPECT_EQ(box->Get("RegResult").ToInt16(), 0);
    box->Let("regresult", runtime::Variant(int16_t{-1}));
    EXPECT_EQ(box->Get("RegResult").ToInt16(), -1);
    EXPECT_NE(automation::CreateObject(kAvtPlugInsProgId), nullptr);
}

}  // namespace
