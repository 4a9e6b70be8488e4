// Building a keyed collection item by item, as the INI model and the plug-ins' object lists do:
// 200,000 items should take well under a second.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/runtime/collection.h"

namespace {

void BM_AddKeyed(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        runtime::Collection items;
        for (int32_t i = 0; i < count; ++i) {
            items.Add(runtime::Variant(i), "Key" + std::to_string(i));
        }
        benchmark::DoNotOptimize(items.Count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddKeyed)->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

void BM_AddWithoutKey(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        runtime::Collection items;
        for (int32_t i = 0; i < count; ++i) items.Add(runtime::Variant(i));
        benchmark::DoNotOptimize(items.Count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddWithoutKey)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace
