#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/lns/description.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"

// Helpers of the tests that run a plug-in program in a process of its own.
namespace frame_testing {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the network "Demo" of the description `description` (demo/network.lnsnet).
inline void CreateDemoNetwork(const std::filesystem::path& description) {
    auto server = lns::ObjectServer::Create();
    server->Open();
    lns::CreateNetwork(*server, "Demo", lns::ParseDescription(ReadFile(description)));
}

// The steps a scripted program noted (NoteStep) once it noted its end, or after 30 seconds.
inline std::string StepsOnceEnded(const std::filesystem::path& log) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ReadFile(log).find("ended") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ReadFile(log);
}

}  // namespace frame_testing
