// TorvaQmxCmdModuleIR from process start to its window shown with every parameter read from
// the demo module, as whole processes: the program itself headless (it ends once nothing more
// can happen), with a user who closes the window once shown, and the bare twin that only opens
// the network file and reads the same five properties.
#include <benchmark/benchmark.h>

#include "bench/process_start.h"

namespace {

constexpr const char* kCommand =
    "/CLASSID:28/COMMANDID:13/OBJECTNAME:Demo\\Demo\\Building.Floor1\\CmdModule 1\\Command Module";

void Start(benchmark::State& state, const char* program) {
    BenchmarkStarts(state, program, kCommand, CMDMODULE_DIR, DEMO_NETWORK, false);
}

void BM_TorvaQmxCmdModuleIRHeadless(benchmark::State& state) { Start(state, CMDMODULE_PROGRAM); }
void BM_ScriptedUserHeadless(benchmark::State& state) { Start(state, CMDMODULE_START); }
void BM_BareTwin(benchmark::State& state) { Start(state, CMDMODULE_BARE); }

BENCHMARK(BM_TorvaQmxCmdModuleIRHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ScriptedUserHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BareTwin)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
