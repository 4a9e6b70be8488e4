// What a program pays for the registry calls it makes at start and when it registers; every
// call reads the shared file, so that other processes' writes are seen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/registry/registry.h"

namespace {

using registry::Hive;

// A registry of the benchmark's own, removed again at the end.
class FreshHome {
public:
    FreshHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "torva-bench-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        setenv("TORVA_HOME", path_.c_str(), 1);
    }
    ~FreshHome() { std::filesystem::remove_all(path_); }

private:
    std::filesystem::path path_;
};

void BM_ReadPresentValue(benchmark::State& state) {
    FreshHome home;
    registry::WriteValue(Hive::LocalMachine, "SOFTWARE\\kivon\\Demo\\Settings", "Top", "1440");
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            registry::ReadString(Hive::LocalMachine, "SOFTWARE\\kivon\\Demo\\Settings", "Top", ""));
    }
}
BENCHMARK(BM_ReadPresentValue);

void BM_WriteValue(benchmark::State& state) {
    FreshHome home;
    int64_t n = 0;
    for (auto _ : state) {
        registry::WriteValue(Hive::LocalMachine, "SOFTWARE\\kivon\\Demo\\Settings",
                             "V" + std::to_string(n++ % 100), "1440");
    }
}
BENCHMARK(BM_WriteValue);

void BM_ListHundredSubkeys(benchmark::State& state) {
    FreshHome home;
    for (int i = 0; i < 100; ++i) {
        registry::WriteValue(Hive::LocalMachine, "SOFTWARE\\kivon\\Devices\\D" + std::to_string(i),
                             "ProgramId", "9FFFFF0000000000");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry::Subkeys(Hive::LocalMachine, "SOFTWARE\\kivon\\Devices"));
    }
}
BENCHMARK(BM_ListHundredSubkeys);

}  // namespace
