// TorvaLightSensor from process start to its window shown with every parameter read from the
// demo sensor, as whole processes, beside its bare twin (a plain program that reads the same
// values from the same file): the program itself headless, and with a user who closes the window
// once shown, headless and with Qt on the offscreen platform. Peak memory is the maximum resident
// size. And one step of the calibration in process: the steps that write and read the device,
// without the waiting between them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_home.h"
#include "bench/bench_program.h"
#include "bench/process_start.h"
#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/window/M_Controls.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/timer.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "plugins/lightsensor/lightsensor_program.h"

namespace {

constexpr const char* kObjectPath = "Demo\\Demo\\Building.Floor1\\LightSensor 1\\Light Sensor";

void Start(benchmark::State& state, const char* program, bool offscreen) {
    const std::string command = std::string("/CLASSID:28/COMMANDID:13/OBJECTNAME:") + kObjectPath;
    BenchmarkStarts(state, program, command.c_str(), LIGHTSENSOR_DIR, DEMO_NETWORK, offscreen);
}

void BM_TorvaLightSensorHeadless(benchmark::State& state) { Start(state, LIGHTSENSOR_PROGRAM, false); }
void BM_ScriptedUserHeadless(benchmark::State& state) { Start(state, LIGHTSENSOR_START, false); }
void BM_ScriptedUserQtOffscreen(benchmark::State& state) { Start(state, LIGHTSENSOR_START, true); }
void BM_BareTwin(benchmark::State& state) { Start(state, LIGHTSENSOR_BARE, false); }

BENCHMARK(BM_TorvaLightSensorHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScriptedUserHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScriptedUserQtOffscreen)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BareTwin)->Unit(benchmark::kMillisecond)->UseManualTime();

// Full calibration runs, tick by tick without the 200 ms between them: the time of a tick on
// average and of the slowest one (the steps that write the gains and read the sensor).
void BM_CalibrationTick(benchmark::State& state) {
    BenchHome home;
    std::filesystem::copy_file(std::filesystem::path(LIGHTSENSOR_DIR) / "TorvaLightSensor.ini",
                               home.ProgramDir() / "TorvaLightSensor.ini");
    BenchHome::CreateDemoNetwork(DEMO_NETWORK);
    BenchProgram program(lightsensor::Program, lightsensor::ResetMainWindow,
                         "TorvaLightSensor/CLASSID:28/COMMANDID:14/OBJECTNAME:" + std::string(kObjectPath));
    auto window = lightsensor::MainWindow();
    if (!program.Message().empty()) return state.SkipWithError(("the program said: " + program.Message()).c_str());
    int64_t ticks = 0;
    double total_ms = 0, slowest_ms = 0;
    for (auto _ : state) {
        window->cmdButton_Click(0);
        do {
            const auto begin = std::chrono::steady_clock::now();
            window->tmrLuxCal_Timer();
            const double tick_ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            total_ms += tick_ms;
            slowest_ms = std::max(slowest_ms, tick_ms);
            ++ticks;
        } while (window->CalibrationStep() != 0);
        if (window->lblCalibLux().Caption() != "Calibration succeeded.") {
            state.SkipWithError("the calibration failed");
            break;
        }
    }
    state.SetItemsProcessed(ticks);
    state.counters["ms_per_tick"] = ticks > 0 ? total_ms / static_cast<double>(ticks) : 0;
    state.counters["slowest_tick_ms"] = slowest_ms;
}
BENCHMARK(BM_CalibrationTick)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
