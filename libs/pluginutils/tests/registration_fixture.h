/*
 * Shared fixture for registration and device template tests. SetUp creates and opens an object
 * server and builds a network from the demo description file. It points the catalogue's registry
 * keys at the catalogue folder with two program ids, then binds a root to the server and network.
 * The root is refreshed and every listed device is marked for installation. The helpers add a
 * fully filled plug-in record, reach templates and their LonMark objects by name, and count the
 * register-command entries on the system.
 */
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/tests/catalogue_fixture.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"

// The demo network opened for a catalogue root whose catalogue holds the two demo devices, both
// marked for installation.
class DemoNetworkTest : public ::testing::Test {
protected:
    // The program ids written for the two catalogue entries, Occ and Test.
    static constexpr const char* kOcc = "90000C5003060A01";
    static constexpr const char* kTest = "90000C50FF000001";

    void SetUp() override {
        using namespace catalogue_fixture;
        server = lns::ObjectServer::Create();
        server->Open();
        std::ifstream in(testing_support::SourceDir() / ".." / ".." / "demo" / "network.lnsnet");
        std::stringstream text;
        text << in.rdbuf();
        // A table of cases sets up again for each case: each gets a network of its own.
        const std::string name = made_ == 0 ? "Demo" : "Demo" + std::to_string(made_);
        ++made_;
        lns::CreateNetwork(*server, name, lns::ParseDescription(text.str()));
        network = server->Networks()->Item(name);
        // Registration and template lookups go through system 1 of the network.
        system = network->Systems()->Item(1);

        Set(kK, "Path", CatalogueFolder());
        Set(kD + "\\Occ", "ProgramId", kOcc);
        Set(kD + "\\Test", "ProgramId", kTest);
        root = std::make_shared<KD_AvtPlugIns>();
        root->ObjectServer = server;
        root->Network = network;
        root->RefreshDeviceList();
        // The loop runs 1-based, from 1 to Count, like the list's Item.
        for (int32_t i = 1; i <= root->PlugInDevices()->Count(); ++i) {
            root->PlugInDevices()->Item(i)->PlugInsHasToBeInstalled = true;
        }
    }

    static std::string PlugInIni(const char* name) {
        return (testing_support::SourceDir() / "tests" / "data" / "plugin" / name).string();
    }

    KD_PlugInRef AddRecord(const char* ini, const char* scope, const char* command = "1") {
        // The record names a program path that does not exist, and its INI comes from
        // tests/data/plugin. Every other field is filled, so a registration has all it writes; the
        // command id defaults to "1".
        auto record = root->PlugIns()->Add("Configure", "TorvaOccSensor.Application", "/nonexistent/TorvaOccSensor");
        record->PlugInRegName = "Torva Occupancy Sensor";
        record->PlugInIniFileName = PlugInIni(ini);
        record->Scope = scope;
        record->CommandId = command;
        record->ComponentClassId = "28";
        record->Description = "Occupancy sensor plug-in";
        record->Version = "1.0";
        record->ManufacturerId = "Torva";
        return record;
    }

    std::shared_ptr<lns::DeviceTemplate> Template(const char* name) {
        return system->TemplateLibrary()->DeviceTemplates()->Item(name);
    }
    std::shared_ptr<lns::LonMarkObject> Object(const char* templ, const char* name) {
        return Template(templ)->Interface()->LonMarkObjects()->Item(name);
    }
    // The entries of the register command on the system.
    int32_t RegisterEntries() {
        int32_t count = 0;
        for (const auto& app : system->ComponentApps()->All()) {
            // Only entries named after the record's PlugInRegName from AddRecord are counted, with
            // command id 50 and component class 3.
            if (app->CommandId() == 50 && app->ComponentClassId() == 3 &&
                app->Name() == "Torva Occupancy Sensor") {
                ++count;
            }
        }
        return count;
    }

    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
    std::shared_ptr<KD_AvtPlugIns> root;

private:
    // Not reset by SetUp, so each repeated SetUp on the same fixture object gets the next name.
    int made_ = 0;
};
