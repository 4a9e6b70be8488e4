#pragma once

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_home.h"

// A plug-in program's start-up as whole processes: each iteration starts `program` with
// `command` in a home of its own with the demo network `description`, and times it until it
// ends; a program that does not end with 0 fails the benchmark. The programs read the INI file
// in `program_dir`. Peak memory is the program's maximum resident size.
inline void BenchmarkStarts(benchmark::State& state, const char* program, const char* command,
                            const char* program_dir, const char* description, bool offscreen) {
    BenchHome home;
    BenchHome::CreateDemoNetwork(description);
    // No display unless Qt's offscreen platform is asked for.
    std::vector<std::string> env = {"TORVA_HOME=" + home.Home().string(), std::string("TORVA_PROGRAM_DIR=") + program_dir,
                                    std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "")};
    if (offscreen) env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> argv = {const_cast<char*>(program), const_cast<char*>(command), nullptr};
    long peak_kb = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, program, nullptr, nullptr, argv.data(), envp.data()) != 0) std::abort();
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid || status != 0) {
            state.SkipWithError("the program did not show its window with the parameters read");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        peak_kb = std::max(peak_kb, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024.0;
}
