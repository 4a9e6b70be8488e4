// Building and showing the main window with a device layer of five pages and forty controls:
// texts from tags, layout, tab snapshot, first page. The goal is under 20 ms.
#include <benchmark/benchmark.h>

#include "frame_setup.h"

static void BM_FrameHeadless(benchmark::State& state) {
    FrameBenchSetup setup;
    for (auto _ : state) {
        auto window = FrameBenchSetup::BuildAndShow();
        benchmark::DoNotOptimize(window->Visible());
        state.PauseTiming();
        M_PlugIn_Declarations::gblnParametersChanged = false;
        forms::Unload(*window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMillisecond);
