// How long a value that another process writes takes to reach the occupancy sensor's Monitoring
// page: the plug-in runs in monitor mode on the demo network with the real clock, and lnsnet
// sets the occupancy output. Each change comes a quiet poll interval after the last one, as a
// sensor's output changes; the time runs from starting lnsnet to the new text in the box.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_home.h"
#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/window/M_Controls.h"
#include "framework/window/testing/program_state.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_services.h"
#include "plugins/occsensor/occsensor_program.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kCommand =
    "TorvaOccSensor/CLASSID:28/COMMANDID:21/OBJECTNAME:Demo\\Demo\\Building.Floor1\\OccSensor 1\\Occupancy Sensor";
// The outputs' poll interval (10 tenths) and a little more.
constexpr auto kQuiet = 1100ms;

// A home with the demo network and a program folder with the plug-in's INI file.
class Setting {
public:
    Setting() {
        std::filesystem::copy_file(std::filesystem::path(OCCSENSOR_DIR) / "TorvaOccSensor.ini",
                                   home_.ProgramDir() / "TorvaOccSensor.ini");
        BenchHome::CreateDemoNetwork(std::filesystem::path(DEMO_DIR) / "network.lnsnet");
    }

private:
    BenchHome home_;
};

pid_t StartLnsnet(const std::string& value) {
    std::vector<std::string> args = {LNSNET_PROGRAM, "set", "Demo", "OccSensor 1", "Occupancy Sensor",
                                     "nvoOccupancy", value};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, LNSNET_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// Lets the program's event loop run for a while, as it runs between window messages.
void RunLoopFor(Clock::duration span) {
    const auto end = Clock::now() + span;
    while (Clock::now() < end) {
        forms::DoEvents();
        std::this_thread::sleep_for(1ms);
    }
}

void BM_OtherProcessValueToMonitorBox(benchmark::State& state) {
    Setting setting;
    forms::SetUi(std::make_shared<forms::ScriptedUi>());
    host::SetProgram(occsensor::Program());
    M_PlugIn::Main(kCommand);
    auto& box = occsensor::MainWindow()->Item<forms::TextBox>("TextBox", 1);
    if (!M_PlugIn_Declarations::gobjMonitoring || box.Text().empty()) {
        state.SkipWithError("the plug-in did not start monitoring");
        return;
    }
    double after_exit_ms = 0;
    int value = 1;  // what the demo sensor holds
    for (auto _ : state) {
        RunLoopFor(kQuiet);
        const std::string before = box.Text();
        value = 1 - value;
        const auto start = Clock::now();
        const pid_t pid = StartLnsnet(std::to_string(value));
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
    state.counters["after_lnsnet_ended_ms"] =
        benchmark::Counter(after_exit_ms, benchmark::Counter::kAvgIterations);
    M_PlugIn::EndApp();
    // Back to a program that has not started, for the next repetition.
    frame_testing::ForgetProgramState(occsensor::ResetMainWindow);
    forms::SetUi(nullptr);
}
BENCHMARK(BM_OtherProcessValueToMonitorBox)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
