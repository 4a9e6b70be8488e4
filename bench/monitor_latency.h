#pragma once

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_home.h"
#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/PlugInProgram.h"
#include "framework/window/testing/program_state.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_services.h"

extern char** environ;

// How long a value that another process writes takes to reach a plug-in's Monitoring page: the
// plug-in runs in monitor mode on the demo network with the real clock, and lnsnet sets one of
// the device's outputs to each of `Values` in turn. Each change comes a quiet poll interval after
// the last one, as a device's output changes; the time runs from starting lnsnet to the new
// text in the box.
struct MonitorLatency {
    host::PlugInProgram Program;
    // The monitor command line, program name first.
    std::string Command;
    // The plug-in's INI file, copied into the benchmark's program folder.
    std::filesystem::path IniFile;
    std::filesystem::path DemoNetwork;
    std::string LnsnetProgram;
    // lnsnet's "set" arguments up to the value: device, object, variable.
    std::vector<std::string> Output;
    // The texts written in turn; the first differs from what the demo device holds.
    std::vector<std::string> Values;
    // The box that shows the output, once the program has started.
    std::function<forms::TextBox&()> Box;
    // Forgets the program's main window, for the next repetition.
    std::function<void()> ResetMainWindow;
};

namespace monitor_latency {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The outputs' poll interval (10 tenths) and a little more.
constexpr auto kQuiet = 1100ms;

inline pid_t StartLnsnet(const MonitorLatency& setting, const std::string& value) {
    std::vector<std::string> args = {setting.LnsnetProgram, "set"};
    args.insert(args.end(), setting.Output.begin(), setting.Output.end());
    args.push_back(value);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, setting.LnsnetProgram.c_str(), nullptr, nullptr, argv.data(), ::environ) != 0) return -1;
    return pid;
}

// Lets the program's event loop run for a while, as it runs between window messages.
inline void RunLoopFor(Clock::duration span) {
    const auto end = Clock::now() + span;
    while (Clock::now() < end) {
        forms::DoEvents();
        std::this_thread::sleep_for(1ms);
    }
}

}  // namespace monitor_latency

inline void BenchmarkMonitorLatency(benchmark::State& state, const MonitorLatency& setting) {
    using namespace monitor_latency;
    BenchHome home;
    std::filesystem::copy_file(setting.IniFile, home.ProgramDir() / setting.IniFile.filename());
    BenchHome::CreateDemoNetwork(setting.DemoNetwork);
    forms::SetUi(std::make_shared<forms::ScriptedUi>());
    host::SetProgram(setting.Program);
    M_PlugIn::Main(setting.Command);
    auto& box = setting.Box();
    if (!M_PlugIn_Declarations::gobjMonitoring || box.Text().empty()) {
        state.SkipWithError("the plug-in did not start monitoring");
        return;
    }
    double after_exit_ms = 0;
    size_t next = 0;
    for (auto _ : state) {
        RunLoopFor(kQuiet);
        const std::string before = box.Text();
        const std::string value = setting.Values[next++ % setting.Values.size()];
        const auto start = Clock::now();
        const pid_t pid = StartLnsnet(setting, value);
        Clock::time_point exited{};
        bool ended = false;
        while (box.Text() == before) {
            if (!ended) {
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    ended = true;
                    exited = Clock::now();
                    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("lnsnet failed");
                }
            }
            if (Clock::now() - start > 10s) {
                state.SkipWithError("the value never arrived");
                break;
            }
            forms::DoEvents();
            std::this_thread::sleep_for(100us);
        }
        const auto arrived = Clock::now();
        if (!ended) {
            waitpid(pid, nullptr, 0);
            exited = arrived;
        }
        state.SetIterationTime(std::chrono::duration<double>(arrived - start).count());
        after_exit_ms += std::chrono::duration<double, std::milli>(arrived - exited).count();
    }
    state.counters["after_lnsnet_ended_ms"] = benchmark::Counter(after_exit_ms, benchmark::Counter::kAvgIterations);
    M_PlugIn::EndApp();
    // Back to a program that has not started, for the next repetition.
    frame_testing::ForgetProgramState(setting.ResetMainWindow);
    forms::SetUi(nullptr);
}
