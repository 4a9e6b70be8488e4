// Reading network descriptions: time should grow with the size of the description, not with its
// square (200,000 channel lines once took 43 s).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/lns/description.h"

namespace {

std::string Channels(int64_t count) {
    std::string text;
    for (int64_t i = 0; i < count; ++i) text += "channel Channel" + std::to_string(i) + "\n";
    return text;
}

std::string Devices(int64_t count) {
    std::string text = "subsystem Floor\ntemplate T program=0123456789ABCDEF\n  object O\n";
    for (int c = 0; c < 20; ++c) text += "    cp C" + std::to_string(c) + " size=1\n";
    for (int64_t i = 0; i < count; ++i) {
        text += "device D" + std::to_string(i) + " template=T subsystem=Floor\n";
    }
    for (int64_t i = 0; i < count; ++i) text += "value D" + std::to_string(i) + " O C19 7\n";
    return text;
}

void BM_ParseChannels(benchmark::State& state) {
    const std::string text = Channels(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(lns::ParseDescription(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseChannels)->Arg(20'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

void BM_ParseDevicesWithValues(benchmark::State& state) {
    const std::string text = Devices(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(lns::ParseDescription(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseDevicesWithValues)->Arg(10'000)->Arg(30'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
