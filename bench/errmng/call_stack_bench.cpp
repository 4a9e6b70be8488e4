// Every procedure of every plug-in records its entry, so recording must stay a matter of
// formatting one time stamp and storing one text.
#include <benchmark/benchmark.h>

#include <string>

#include "libs/errmng/VQ_ErrMng.h"

static void BM_VqCallStack(benchmark::State& state) {
    VQ_ErrMng manager;
    const std::string call = "[frmMain] Private Sub txtValue_KeyPress(KeyAscii As Integer)";
    for (auto _ : state) manager.VqCallStack(call);
    benchmark::DoNotOptimize(manager.Trace().CallTraceIndex());
}
BENCHMARK(BM_VqCallStack);

static void BM_BuildProtocol(benchmark::State& state) {
    VQ_ErrMng manager;
    for (int i = 0; i < 20; ++i) manager.VqCallStack("[frmMain] Public Sub Display()");
    for (auto _ : state) benchmark::DoNotOptimize(manager.BuildProtocol());
}
BENCHMARK(BM_BuildProtocol);
