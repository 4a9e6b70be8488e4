// TorvaOccSensor from process start to its window shown with every parameter read from the demo
// sensor, as whole processes: the program itself headless (it ends once nothing more can happen),
// and with a user who closes the window once shown, headless and with Qt on the offscreen
// platform.
#include <benchmark/benchmark.h>

#include "bench/process_start.h"

namespace {

constexpr const char* kCommand =
    "/CLASSID:28/COMMANDID:13/OBJECTNAME:Demo\\Demo\\Building.Floor1\\OccSensor 1\\Occupancy Sensor";

void Start(benchmark::State& state, const char* program, bool offscreen) {
    BenchmarkStarts(state, program, kCommand, OCCSENSOR_DIR, DEMO_NETWORK, offscreen);
}

void BM_TorvaOccSensorHeadless(benchmark::State& state) { Start(state, OCCSENSOR_PROGRAM, false); }
void BM_ScriptedUserHeadless(benchmark::State& state) { Start(state, OCCSENSOR_START, false); }
void BM_ScriptedUserQtOffscreen(benchmark::State& state) { Start(state, OCCSENSOR_START, true); }

BENCHMARK(BM_TorvaOccSensorHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScriptedUserHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScriptedUserQtOffscreen)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
