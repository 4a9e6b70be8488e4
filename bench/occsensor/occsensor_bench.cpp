// TorvaOccSensor from process start to its window shown with every parameter read from the demo
// sensor, as whole processes: the program itself headless (it ends once nothing more can happen),
// and with a user who closes the window once shown, headless and with Qt on the offscreen
// platform. Peak memory is the program's maximum resident size.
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

namespace {

constexpr const char* kCommand =
    "/CLASSID:28/COMMANDID:13/OBJECTNAME:Demo\\Demo\\Building.Floor1\\OccSensor 1\\Occupancy Sensor";

// A home with the demo network; the programs read the INI file beside the real program.
class Setting {
public:
    Setting() { BenchHome::CreateDemoNetwork(DEMO_NETWORK); }

    // The environment of a start: no display unless Qt's offscreen platform is asked for.
    std::vector<std::string> Environment(bool offscreen) const {
        std::vector<std::string> env = {"TORVA_HOME=" + home_.Home().string(),
                                         std::string("TORVA_PROGRAM_DIR=") + OCCSENSOR_DIR,
                                         std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "")};
        if (offscreen) env.push_back("QT_QPA_PLATFORM=offscreen");
        return env;
    }

private:
    BenchHome home_;
};

void Start(benchmark::State& state, const char* program, bool offscreen) {
    Setting setting;
    std::vector<std::string> env = setting.Environment(offscreen);
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> argv = {const_cast<char*>(program), const_cast<char*>(kCommand), nullptr};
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

void BM_TorvaOccSensorHeadless(benchmark::State& state) { Start(state, OCCSENSOR_PROGRAM, false); }
void BM_ScriptedUserHeadless(benchmark::State& state) { Start(state, OCCSENSOR_START, false); }
void BM_ScriptedUserQtOffscreen(benchmark::State& state) { Start(state, OCCSENSOR_START, true); }

BENCHMARK(BM_TorvaOccSensorHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScriptedUserHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScriptedUserQtOffscreen)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
