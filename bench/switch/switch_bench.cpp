// TorvaSwitch from process start to its window shown with every parameter read from the demo's
// eight-input switch in the configure mode, as whole processes: the program itself headless (it
// ends once nothing more can happen), and with a user who closes the window once shown,
// headless and with Qt on the offscreen platform. Peak memory is the program's maximum
// resident size.
#include <benchmark/benchmark.h>

#include "bench/process_start.h"

namespace {

constexpr const char* kCommand = "/CLASSID:28/COMMANDID:13/OBJECTNAME:Demo\\Demo\\Building.Floor1\\Switch 1\\Switch";

void Start(benchmark::State& state, const char* program, bool offscreen) {
    BenchmarkStarts(state, program, kCommand, SWITCH_DIR, DEMO_NETWORK, offscreen);
}

void BM_TorvaSwitchHeadless(benchmark::State& state) { Start(state, SWITCH_PROGRAM, false); }
void BM_ScriptedUserHeadless(benchmark::State& state) { Start(state, SWITCH_START, false); }
void BM_ScriptedUserQtOffscreen(benchmark::State& state) { Start(state, SWITCH_START, true); }

BENCHMARK(BM_TorvaSwitchHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScriptedUserHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScriptedUserQtOffscreen)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
