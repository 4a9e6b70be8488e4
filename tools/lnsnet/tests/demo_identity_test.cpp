// Each plug-in brings its own devices and templates to the demo network; two of them with one
// Neuron id or one subnet/node address are one device to the network, and one program id
// claimed by two plug-ins sends a device to the wrong plug-in.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/lns/description.h"

namespace {

const std::filesystem::path kRoot = std::filesystem::path(DEMO_DIR).parent_path();

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names under one key, more than one where they clash.
using Owners = std::map<std::string, std::set<std::string>>;

std::vector<std::string> Clashes(const Owners& owners) {
    std::vector<std::string> clashes;
    for (const auto& [key, names] : owners) {
        if (names.size() < 2) continue;
        std::string line = key + ":";
        for (const auto& name : names) line += " " + name;
        clashes.push_back(line);
    }
    return clashes;
}

// The program ids each plug-in's INI files name (device-template entries of both formats),
// by plug-in folder.
Owners ProgramIdsOfPlugIns() {
    const std::regex entry(R"(^\s*[A-Za-z0-9_]+\s*=\s*([0-9A-Fa-f]{16})\s*,)");
    Owners owners;
    for (const auto& folder : std::filesystem::directory_iterator(kRoot / "plugins")) {
        if (!folder.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            if (file.path().extension() != ".ini") continue;
            std::istringstream lines(ReadText(file.path()));
            for (std::string line; std::getline(lines, line);) {
                std::smatch match;
                if (!std::regex_search(line, match, entry)) continue;
                std::string id = match[1];
                for (auto& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                owners[id].insert(folder.path().filename().string());
            }
        }
    }
    return owners;
}

TEST(DemoNetwork, EveryDeviceHasItsOwnNeuronIdAndAddress) {
    const auto demo = lns::ParseDescription(ReadText(kRoot / "demo" / "network.lnsnet"));
    ASSERT_GE(demo.devices.size(), 6u);
    Owners neuron_ids, addresses;
    for (const auto& device : demo.devices) {
        if (!device.neuron_id.empty()) neuron_ids[device.neuron_id].insert('"' + device.name + '"');
        if (device.node != 0) {
            addresses[std::to_string(device.subnet) + "/" + std::to_string(device.node)].insert('"' + device.name + '"');
        }
    }
    EXPECT_EQ(Clashes(neuron_ids), std::vector<std::string>{}) << "Neuron ids used twice";
    EXPECT_EQ(Clashes(addresses), std::vector<std::string>{}) << "subnet/node addresses used twice";
}

TEST(DemoNetwork, EveryTemplateHasItsOwnProgramId) {
    const auto demo = lns::ParseDescription(ReadText(kRoot / "demo" / "network.lnsnet"));
    Owners templates;
    for (const auto& t : demo.templates) templates[t.program_id].insert(t.name);
    EXPECT_EQ(Clashes(templates), std::vector<std::string>{}) << "program ids of two demo templates";

    const Owners plugins = ProgramIdsOfPlugIns();
    ASSERT_FALSE(plugins.empty());
    EXPECT_EQ(Clashes(plugins), std::vector<std::string>{}) << "program ids that two plug-ins serve";
    // A demo template is there for a plug-in: one that no plug-in serves opens nothing.
    for (const auto& t : demo.templates) {
        if (t.name == "GenericTest") continue;  // the host's test device, served by its test program
        EXPECT_TRUE(plugins.contains(t.program_id)) << t.name << " " << t.program_id;
    }
    // And the other way: registering a plug-in in the demo network registers it on every
    // template it serves, and fails for one the network lacks (no device interface file ships
    // with the plug-ins to import it from).
    Owners demo_ids;
    for (const auto& t : demo.templates) demo_ids[t.program_id].insert(t.name);
    for (const auto& [id, owners] : plugins) {
        EXPECT_TRUE(demo_ids.contains(id)) << id << " served by " << *owners.begin() << " is no demo template";
    }
}

}  // namespace
