// TorvaOccController from process start to its window shown with every parameter read from the
// demo controller with the panel, as whole processes: the program itself headless (it ends once
// nothing more can happen), and with a user who closes the window once shown, headless and with
// Qt on the offscreen platform; beside them its bare twin, which only reads the same values from
// the same network file.
#include <benchmark/benchmark.h>

#include "bench/process_start.h"

namespace {

constexpr const char* kCommand =
    "/CLASSID:28/COMMANDID:13/OBJECTNAME:Demo\\Demo\\Building.Floor1\\OccController LCD 1\\Occupancy Controller";

void Start(benchmark::State& state, const char* program, bool offscreen) {
    BenchmarkStarts(state, program, kCommand, OCCCONTROLLER_DIR, DEMO_NETWORK, offscreen);
}

void BM_TorvaOccControllerHeadless(benchmark::State& state) { Start(state, OCCCONTROLLER_PROGRAM, false); }
void BM_ScriptedUserHeadless(benchmark::State& state) { Start(state, OCCCONTROLLER_START, false); }
void BM_ScriptedUserQtOffscreen(benchmark::State& state) { Start(state, OCCCONTROLLER_START, true); }
void BM_BareTwin(benchmark::State& state) { Start(state, OCCCONTROLLER_BARE, false); }

BENCHMARK(BM_TorvaOccControllerHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScriptedUserHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScriptedUserQtOffscreen)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BareTwin)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
