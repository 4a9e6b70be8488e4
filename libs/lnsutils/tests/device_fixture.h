/*
 * A shared fixture for the library's tests. SetUp points the store's home at a temporary folder,
 * installs a scripted desktop and a fresh event loop, then opens an object server and builds the
 * network "Net" from tests/data/devices.lnsnet, so each test starts from the same devices. Device
 * and V give tests their objects in the form the library's calls take. TearDown unloads every form
 * and puts the language offset and decimal separator back, because both are process-wide and would
 * otherwise leak into the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "libs/lnsutils/M_Resources.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/lns/simulation.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/variant.h"
#include "platform/testing/temp_home.h"

namespace lnsutils_testing {

// Reads the whole fixture file from the source tree's data folder into one string.
inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(testing_support::SourceDir() / "data" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The network "Net" of tests/data/devices.lnsnet in a home of its own, a scripted desktop,
// English and "." as the decimal separator.
class LnsUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This must run before the server is created, so that the server keeps its data under this
        // test's home; the final 1 replaces any value left by an earlier test.
        setenv("TORVA_HOME", home.path().c_str(), 1);
        ui = std::make_shared<forms::ScriptedUi>();
        // The scripted desktop and the reset loop must be in place before anything can show a form
        // or a message box.
        forms::SetUi(ui);
        forms::ResetEventLoop();
        server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Net", lns::ParseDescription(ReadFixture("devices.lnsnet")));
        network = server->Networks()->Item("Net");
        // Every device the tests use is reached from this system.
        system = network->Systems()->Item(1);
    }

    void TearDown() override {
        // Each form still loaded is unloaded as if by its own code before the form registry is
        // reset, so no window outlives its test.
        for (const auto& form : forms::LoadedForms()) forms::Unload(*form, forms::unload_mode::FormCode);
        forms::ResetForms();
        // Tests such as the German-caption ones set the offset to 1000; putting it back to 0 keeps
        // the next test in English.
        M_Resources::gintLanguageOffset() = 0;
        runtime::SetDecimalSeparator('.');
    }

    // Lamp1 sits one level deeper, in the subsystem Hall under Site; every other name is looked up
    // directly under Site.
    std::shared_ptr<lns::AppDevice> Device(const std::string& name) {
        auto site = system->Subsystems()->Item("Site");
        if (name == "Lamp1") return site->Subsystems()->Item("Hall")->AppDevices()->Item(name);
        return site->AppDevices()->Item(name);
    }
    // Wraps the object as an object reference inside a Variant, the form that Show and the
    // late-bound calls take.
    static runtime::Variant V(std::shared_ptr<lns::LnsObject> object) {
        return runtime::Variant(runtime::ObjectRef(std::move(object)));
    }

    // Declared first, so it is destroyed last: members go in reverse order, and the server and
    // network are released before the home goes.
    testing_support::TempDir home;
    std::shared_ptr<forms::ScriptedUi> ui;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
};

}  // namespace lnsutils_testing
