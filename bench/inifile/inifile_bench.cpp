// The CP index look-up of a 2.0 plug-in INI of 2,000 lines, as every plug-in makes it once per
// configuration property: answered from the reader's caches, and with caching suppressed (every
// entry read through the private-profile functions again).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "libs/inifile/vq_inifil.h"

namespace {

constexpr int kTemplates = 10;
constexpr int kKeysPerTable = 195;  // with the other lines: 2,000 lines
const std::string kTable = "TORVA OccupancySensor CPs 1.0 ";

std::string ProgramId(int t) { return "9FFFFF05000004" + std::to_string(10 + t); }

class BenchFiles {
public:
    BenchFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "torva-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        std::ofstream plugin(folder_ / "plugin.ini", std::ios::binary);
        plugin << "[Device Templates 1.0]\r\n";
        for (int t = 0; t < kTemplates; ++t) {
            plugin << "DeviceTemplate_" << t + 1 << "=1.0-ONLY-" << t << ",Name,x.xif\r\n";
        }
        plugin << "[Device Templates 2.0]\r\nDeviceTemplateFile=dvt.ini\r\n";
        for (int t = 0; t < kTemplates; ++t) {
            plugin << "[" << kTable << ":Dvt" << t << "]\r\n";
            for (int k = 0; k < kKeysPerTable; ++k) plugin << "Cp" << k << "=" << k + 1 << ",0,0\r\n";
        }
        plugin.close();
        std::ofstream dvt(folder_ / "dvt.ini", std::ios::binary);
        dvt << "[General]\r\nVersion=3\r\n[Templates]\r\nPath=xif\r\n";
        for (int t = 0; t < kTemplates; ++t) {
            dvt << "Dvt" << t << "=" << ProgramId(t) << ",1,1,1,Template " << t << ",t.xif\r\n";
        }
        dvt.close();
        // Files older than the profile cache's settling time are answered from its parsed copy,
        // as installed INI files are.
        const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        std::filesystem::last_write_time(folder_ / "plugin.ini", old);
        std::filesystem::last_write_time(folder_ / "dvt.ini", old);
    }
    ~BenchFiles() { std::filesystem::remove_all(folder_); }

    std::string PluginIni() const { return (folder_ / "plugin.ini").string(); }

private:
    std::filesystem::path folder_;
};

const BenchFiles& Files() {
    static const BenchFiles files;
    return files;
}

void CpIndex20(benchmark::State& state, bool cached) {
    VQ_IniFil reader;
    reader.IniFilename(Files().PluginIni());
    reader.SuppressIniCaching(!cached);
    const std::string programId = ProgramId(7);
    int16_t index = reader.XIndex20ByProgramId("Cp150", kTable, programId);
    if (index != 151) state.SkipWithError("wrong index");
    for (auto _ : state) {
        index = reader.XIndex20ByProgramId("Cp150", kTable, programId);
        benchmark::DoNotOptimize(index);
    }
}

void BM_CpIndex20Cached(benchmark::State& state) { CpIndex20(state, true); }
void BM_CpIndex20Uncached(benchmark::State& state) { CpIndex20(state, false); }

BENCHMARK(BM_CpIndex20Cached);
BENCHMARK(BM_CpIndex20Uncached);

}  // namespace
