// TorvaConstLightCtrl from process start to its window shown with every parameter read from the
// demo controller, as whole processes: the program itself headless (it ends once nothing more
// can happen), beside its bare twin, which only reads the same properties from the same network
// file.
#include <benchmark/benchmark.h>

#include "bench/process_start.h"

namespace {

constexpr const char* kCommand =
    "/CLASSID:28/COMMANDID:13/OBJECTNAME:Demo\\Demo\\Building.Floor1\\ConstLight 1\\Constant Light Controller";

void BM_TorvaConstLightCtrlHeadless(benchmark::State& state) {
    BenchmarkStarts(state, CONSTLIGHT_PROGRAM, kCommand, CONSTLIGHT_DIR, DEMO_NETWORK, false);
}
void BM_BareTwin(benchmark::State& state) {
    BenchmarkStarts(state, BARE_TWIN, kCommand, CONSTLIGHT_DIR, DEMO_NETWORK, false);
}

BENCHMARK(BM_TorvaConstLightCtrlHeadless)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BareTwin)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
