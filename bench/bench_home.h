#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/lns/description.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"

// A benchmark's own TORVA_HOME and program folder, in a fresh temporary folder that goes again
// with the object.
class BenchHome {
public:
    BenchHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "torva-bench-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
        std::filesystem::create_directories(Home());
        std::filesystem::create_directories(ProgramDir());
        setenv("TORVA_HOME", Home().c_str(), 1);
        setenv("TORVA_PROGRAM_DIR", ProgramDir().c_str(), 1);
    }
    ~BenchHome() { std::filesystem::remove_all(root_); }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    std::filesystem::path Home() const { return root_ / "home"; }
    std::filesystem::path ProgramDir() const { return root_ / "program"; }

    // The network "Demo" made from a description file.
    static void CreateDemoNetwork(const std::filesystem::path& description) {
        std::ifstream in(description);
        std::stringstream text;
        text << in.rdbuf();
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Demo", lns::ParseDescription(text.str()));
    }

private:
    std::filesystem::path root_;
};
