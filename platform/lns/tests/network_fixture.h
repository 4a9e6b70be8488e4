#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/lns/simulation.h"
#include "platform/lns/tests/backend_fixture.h"
#include "platform/testing/temp_home.h"

namespace lns_testing {

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(testing_support::SourceDir() / "data" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The server the networks of the running test are on; none for networks in files.
inline std::optional<pgstore::ServerAddress>& CurrentServer() {
    static std::optional<pgstore::ServerAddress> address;
    return address;
}

// An object server of the running test's backend, as another program would open it.
inline std::shared_ptr<lns::ObjectServer> OpenServer() {
    if (CurrentServer()) return lns::ObjectServer::CreateOnServer(*CurrentServer());
    return lns::ObjectServer::Create();
}

// The network "Net" built from tests/data/small.lnsnet, opened through a fresh server; the
// tests run once with the network in a file and once on a database server.
class NetworkTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // A home of its own, also when all tests run in one process.
        setenv("TORVA_HOME", home.path().c_str(), 1);
        CurrentServer().reset();
        if (Where() == Backend::Server) {
            database = std::make_unique<TestServer>();
            CurrentServer() = database->Address();
        }
        server = OpenServer();
        server->Open();
        lns::CreateNetwork(*server, "Net", lns::ParseDescription(ReadFixture("small.lnsnet")));
        network = server->Networks()->Item("Net");
        system = network->Systems()->Item(1);
    }

    std::shared_ptr<lns::AppDevice> Device(const std::string& path, const std::string& name) {
        auto sub = system->Subsystems()->Item("Site");
        if (path == "Site.Hall") sub = sub->Subsystems()->Item("Hall");
        return sub->AppDevices()->Item(name);
    }
    std::shared_ptr<lns::LonMarkObject> Lamp() {
        return Device("Site.Hall", "Lamp1")->Interface()->LonMarkObjects()->Item("Lamp");
    }
    std::shared_ptr<lns::ConfigProperty> LampCp(const std::string& name) {
        return Lamp()->ConfigProperties()->Item(name);
    }
    std::shared_ptr<lns::NetworkVariable> LampNv(const std::string& name) {
        return Lamp()->NetworkVariables()->Item(name);
    }

    void TearDown() override { CurrentServer().reset(); }
    virtual Backend Where() const { return GetParam(); }

    testing_support::TempDir home;
    std::unique_ptr<TestServer> database;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
};

// The same network, always in a file: for what only a file has (its layout number, the file
// engine's locks).
class FileNetworkTest : public NetworkTest {
protected:
    Backend Where() const override { return Backend::File; }
};

// The number an object-server call raised, or 0.
template <class F>
int32_t ErrorOf(F&& call) {
    try {
        call();
    } catch (const runtime::AutomationError& e) {
        return e.Number;
    }
    return 0;
}

}  // namespace lns_testing

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace lns_testing {

// Runs `work` in a child process (which opens its own connections) and gives back its exit
// status; an exception in the child gives 99.
inline int InChild(const std::function<int()>& work) {
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 98;
        try {
            code = work();
        } catch (...) {
            code = 99;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A LonMark object's property seen through a connection of its own (as another process sees it).
inline std::shared_ptr<lns::ConfigProperty> FreshCp(const std::string& object,
                                                    const std::string& name) {
    auto server = OpenServer();
    server->Open();
    auto device = server->Networks()->Item("Net")->Systems()->Item(1)->Subsystems()->Item("Site")
                      ->Subsystems()->Item("Hall")->AppDevices()->Item("Lamp1");
    return device->Interface()->LonMarkObjects()->Item(object)->ConfigProperties()->Item(name);
}

}  // namespace lns_testing
