/*
 * Checks the documentation against the tree and against the program. The layer folders and
 * backticked paths in architecture.md must exist, and each command in lnsnet's usage text must
 * appear in lnsnet.md as "lnsnet <command>". Both tests read files under the folder above
 * DEMO_DIR. Each ends with a lower bound on how many items it checked, so a document or usage text
 * that no longer parses fails instead of passing with nothing checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tools/lnsnet/tests/lnsnet_run.h"

namespace {

const std::filesystem::path kRoot = std::filesystem::path(DEMO_DIR).parent_path();

// A missing or unreadable file reads as an empty string, which the first test asserts against.
std::string ReadDoc(const std::string& name) {
    std::ifstream in(kRoot / "docs" / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The map of the code names folders and files that are there: the layers, and every path it
// writes in backticks (relative to the tree, or to the layer whose table names it).
TEST(Docs, TheArchitectureMapNamesWhatIsInTheTree) {
    const std::string doc = ReadDoc("architecture.md");
    ASSERT_FALSE(doc.empty());
    std::istringstream lines(doc);
    bool in_layers = false;
    int layers = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("```")) {
            // The first fence opens the layer block and its closing fence ends it; once any layer
            // was counted, every later fence leaves in_layers false, so only that first block is
            // read.
            in_layers = !in_layers && layers == 0;
            continue;
        }
        // Indented lines inside the block are details under a layer, not layer rows; a layer's
        // folder is the first word of its line.
        if (!in_layers || line.empty() || line[0] == ' ') continue;
        const std::string folder = line.substr(0, line.find(' '));
        EXPECT_TRUE(std::filesystem::is_directory(kRoot / folder)) << folder;
        ++layers;
    }
    EXPECT_GE(layers, 6);
    const std::regex path_like("`([a-z_]+(/[A-Za-z0-9_.-]+)*/?)`");
    int checked = 0;
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), path_like); it != std::sregex_iterator(); ++it) {
        const std::string path = (*it)[1];
        if (path.find('/') == std::string::npos) continue;
        bool found = false;
        // A path may be written relative to the root or to one of these layers, e.g. `lns/x.h`
        // passes when platform/lns/x.h exists.
        for (const char* base : {"", "platform/", "framework/", "libs/", "platform/lns/"}) {
            found = found || std::filesystem::exists(kRoot / (base + path));
        }
        EXPECT_TRUE(found) << path;
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

// Every command lnsnet offers is in its documentation.
TEST(Docs, EveryLnsnetCommandIsDocumented) {
    const std::string doc = ReadDoc("lnsnet.md");
    std::istringstream usage(lnsnet_testing::Lnsnet({"--help"}).out);
    int commands = 0;
    bool listed = false;
    for (std::string line; std::getline(usage, line);) {
        // Commands are the lines indented by two spaces after the "commands:" heading, and the
        // first word of each is the name looked up.
        if (line == "commands:") {
            listed = true;
            continue;
        }
        if (!listed || !line.starts_with("  ")) continue;
        std::istringstream words(line);
        std::string command;
        words >> command;
        EXPECT_NE(doc.find("lnsnet " + command), std::string::npos) << command;
        ++commands;
    }
    EXPECT_GE(commands, 10);
}

}  // namespace
