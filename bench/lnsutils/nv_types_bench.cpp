// A warm look-up of a standard type's scale properties: the switch plug-in asks for every type of
// its lists each time it fills them. Goal: under 1 µs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "libs/lnsutils/KD_NvTypes.h"

namespace {

void BM_ScaleProperties(benchmark::State& state) {
    const auto home = std::filesystem::temp_directory_path() / "torva_lnsutils_bench";
    std::filesystem::create_directories(home);
    setenv("TORVA_HOME", home.c_str(), 1);
    lns::RunResourceCatalog();
    KD_NvTypes types;
    int32_t factor = 0;
    float resolution = 0, range_min = 0, range_max = 0, offset = 0;
    uint8_t length = 0;
    std::string name;
    types.KD_GetSNVTypeScaleProperties(107);  // warm: the catalogue is attached and read
    for (auto _ : state) {
        bool found = types.KD_GetSNVTypeScaleProperties(107, 0, &factor, &resolution, &range_min, &range_max,
                                                        &offset, &length, &name);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(factor);
    }
    lns::StopResourceCatalog();
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_ScaleProperties);

}  // namespace
