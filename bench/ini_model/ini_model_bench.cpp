// The extended INI reader holding a whole file in memory: building the model of a large file
// should grow with its size, not with its square (a tenfold file, about tenfold the time).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "libs/inifile/vq_inifilex.h"

namespace {

class ModelFile {
public:
    explicit ModelFile(int64_t lines) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "torva-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        std::ofstream out(File(), std::ios::binary);
        constexpr int64_t kKeysPerSection = 100;
        for (int64_t i = 0; i < lines; ++i) {
            if (i % kKeysPerSection == 0) out << "[Section" << i / kKeysPerSection << "]\r\n";
            out << "Key" << i << "=" << i << ",value of line " << i << "\r\n";
        }
    }
    ~ModelFile() { std::filesystem::remove_all(folder_); }
    std::string File() const { return (folder_ / "large.ini").string(); }

private:
    std::filesystem::path folder_;
};

void BM_HoldLargeFile(benchmark::State& state) {
    const ModelFile file(state.range(0));
    for (auto _ : state) {
        VQ_IniFilEx reader;
        reader.IniFilename(file.File());
        reader.HoldFileIniFileInMemory(true);
        benchmark::DoNotOptimize(reader.VqIniGetString2("Section0", "Key1"));
        reader.HoldFileIniFileInMemory(false);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HoldLargeFile)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
