/*
 * Gives the KD_NvTypes tests their catalogue and an LNS network fixture. RunCatalogueOf parses a
 * type-file text with the standard program id and registers the result as the active
 * resource-catalogue object. TypesNetworkTest first points TORVA_HOME at its own temporary
 * directory. It then opens an object server, creates network "Net" from tests/data/types.lnsnet
 * and keeps device "Lamp1" of subsystem "Site". The standard catalogue starts only after that, and
 * TearDown stops it. The helper accessors walk from that device through its "Lamp" object to
 * network variables and their configuration properties.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/automation/running_objects.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/lns/type_catalog.h"
#include "platform/testing/temp_home.h"

namespace lnsutils_testing {

// Makes a catalogue of the given type file text the running one.
inline void RunCatalogueOf(const std::string& types) {
    automation::RegisterActiveObject(
        lns::kResourceCatalogClass,
        std::make_shared<lns::ResourceCatalog>(lns::ParseTypeFile(types, lns::kStandardProgramId, 0)));
}

// The network "Net" of tests/data/types.lnsnet and the running standard catalogue.
class TypesNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 1 overwrites any TORVA_HOME already set, so each test works under the
        // temporary directory `home` made for it.
        setenv("TORVA_HOME", home.path().c_str(), 1);
        std::ifstream in(testing_support::SourceDir() / "data" / "types.lnsnet");
        std::stringstream text;
        text << in.rdbuf();
        server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Net", lns::ParseDescription(text.str()));
        device = server->Networks()->Item("Net")->Systems()->Item(1)->Subsystems()->Item("Site")
                     ->AppDevices()->Item("Lamp1");
        lns::RunResourceCatalog();
    }
    void TearDown() override { lns::StopResourceCatalog(); }

    std::shared_ptr<lns::LonMarkObject> Lamp() { return device->Interface()->LonMarkObjects()->Item("Lamp"); }
    std::shared_ptr<lns::NetworkVariable> Nv(const std::string& name) {
        return Lamp()->NetworkVariables()->Item(name);
    }
    std::shared_ptr<lns::ConfigProperty> NvCp(const std::string& nv, const std::string& cp) {
        return Nv(nv)->ConfigProperties()->Item(cp);
    }
    // The format spec stays "RAW" on the property afterwards, so a later Value() on the same
    // object still returns raw text.
    std::string RawOf(const std::shared_ptr<lns::ConfigProperty>& cp) {
        cp->SetFormatSpec("RAW");
        return cp->Value();
    }

    testing_support::TempDir home;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::AppDevice> device;
};

}  // namespace lnsutils_testing
