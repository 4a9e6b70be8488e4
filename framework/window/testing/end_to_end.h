#pragma once

#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/lns/description.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "platform/process/process.h"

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

// The exit status of a program started by process::Start; a program still running after `limit`
// is killed (status 128 + 9), so that a program that never ends fails its test instead of
// hanging the suite.
inline int WaitKillingAfter(pid_t pid, std::chrono::seconds limit) {
    std::atomic<bool> ended{false};
    std::thread watchdog([&] {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended) ::kill(pid, SIGKILL);
    });
    const int status = process::Wait(pid);
    ended = true;
    watchdog.join();
    return status;
}

}  // namespace frame_testing
