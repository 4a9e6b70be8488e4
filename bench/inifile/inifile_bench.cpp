// The CP index look-up of a 2.0 plug-in INI of 2,000 lines in 100 sections, as every plug-in
// makes it once per configuration property: answered from the reader's caches (for the first
// and the last of 99 device templates, which must cost the same), and with caching suppressed
// (every entry read through the private-profile functions again). Beside it, in the same run,
// a cached value look-up of two common INI readers on the same file: SimpleIni's GetValue and
// inih's INIReader Get, and inih's parse of the whole file.
#include <INIReader.h>
// Plain char text, as the files are: no conversion library needed.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <benchmark/benchmark.h>
#include <ini.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "libs/inifile/vq_inifil.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"

namespace {

constexpr int kTemplates = 99;
constexpr int kKeysPerTable = 19;  // with the section lines and the list: 2,000 lines
const std::string kTable = "TORVA OccupancySensor CPs 1.0 ";

std::string ProgramId(int t) {
    std::string digits = std::to_string(1000 + t);
    return "9FFFFF050000" + digits;
}

// The plug-in INI, its device-template INI and a network with the 99 templates.
class BenchFiles {
public:
    BenchFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "torva-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        setenv("TORVA_HOME", folder_.c_str(), 1);
        std::ofstream plugin(folder_ / "plugin.ini", std::ios::binary);
        plugin << "[Device Templates 2.0]\r\nDeviceTemplateFile=dvt.ini\r\n";
        for (int t = 1; t <= kTemplates; ++t) plugin << "Used" << t << "=Dvt" << t << "\r\n";
        for (int t = 1; t <= kTemplates; ++t) {
            plugin << "[" << kTable << ":Dvt" << t << "]\r\n";
            for (int k = 0; k < kKeysPerTable; ++k) plugin << "Cp" << k << "=" << k + 1 << ",0,0\r\n";
        }
        plugin.close();
        std::ofstream dvt(folder_ / "dvt.ini", std::ios::binary);
        dvt << "[General]\r\nVersion=3\r\n[Templates]\r\nPath=xif\r\n";
        for (int t = 1; t <= kTemplates; ++t) {
            dvt << "Dvt" << t << "=" << ProgramId(t) << ",1,1,1,Template " << t << ",t.xif\r\n";
        }
        dvt.close();
        // Files older than the profile cache's settling time are answered from its parsed copy,
        // as installed INI files are.
        const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        std::filesystem::last_write_time(folder_ / "plugin.ini", old);
        std::filesystem::last_write_time(folder_ / "dvt.ini", old);

        std::string description;
        for (int t = 1; t <= kTemplates; ++t) {
            description += "template T" + std::to_string(t) + " program=" + ProgramId(t) + "\n";
        }
        server_ = lns::ObjectServer::Create();
        server_->Open();
        network_ = lns::CreateNetwork(*server_, "IniBench", lns::ParseDescription(description));
        templates_ = network_->Systems()->Item(1)->TemplateLibrary()->DeviceTemplates();
    }
    ~BenchFiles() {
        templates_.reset();
        network_.reset();
        server_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::string PluginIni() const { return (folder_ / "plugin.ini").string(); }
    std::shared_ptr<lns::DeviceTemplate> Template(int t) const { return templates_->Item(t); }

  private:
    std::filesystem::path folder_;
    std::shared_ptr<lns::ObjectServer> server_;
    std::shared_ptr<lns::Network> network_;
    std::shared_ptr<lns::DeviceTemplates> templates_;
};

const BenchFiles& Files() {
    static const BenchFiles files;
    return files;
}

// VqIniGetCpIndex20 for template `range(0)` of 99.
void CpIndex20(benchmark::State& state, bool cached) {
    VQ_IniFil reader;
    reader.IniFilename(Files().PluginIni());
    reader.SuppressIniCaching(!cached);
    const auto dvt = Files().Template(static_cast<int>(state.range(0)));
    int16_t index = reader.VqIniGetCpIndex20("Cp15", kTable, *dvt);
    if (index != 16) state.SkipWithError("wrong index");
    for (auto _ : state) {
        index = reader.VqIniGetCpIndex20("Cp15", kTable, *dvt);
        benchmark::DoNotOptimize(index);
    }
}

void BM_VqIniGetCpIndex20Cached(benchmark::State& state) {
    CpIndex20(state, true);
}
void BM_VqIniGetCpIndex20Uncached(benchmark::State& state) {
    CpIndex20(state, false);
}

BENCHMARK(BM_VqIniGetCpIndex20Cached)->Arg(1)->Arg(kTemplates);
BENCHMARK(BM_VqIniGetCpIndex20Uncached)->Arg(1)->Arg(kTemplates);

// The look-up by program id (the member the plug-ins' device layers call).
void BM_CpIndex20ByProgramIdCached(benchmark::State& state) {
    VQ_IniFil reader;
    reader.IniFilename(Files().PluginIni());
    const std::string programId = ProgramId(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.XIndex20ByProgramId("Cp15", kTable, programId));
    }
}
BENCHMARK(BM_CpIndex20ByProgramIdCached)->Arg(1)->Arg(kTemplates);

// SimpleIni: the file loaded once, then the same entry's value from its tables.
void BM_SimpleIniGetValue(benchmark::State& state) {
    CSimpleIniA ini;
    if (ini.LoadFile(Files().PluginIni().c_str()) < 0) state.SkipWithError("load failed");
    const std::string section = kTable + ":Dvt" + std::to_string(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ini.GetValue(section.c_str(), "Cp15", ""));
    }
}
BENCHMARK(BM_SimpleIniGetValue)->Arg(1)->Arg(kTemplates);

// inih's C++ reader: the file parsed once into a map, then the same entry.
void BM_InihReaderGet(benchmark::State& state) {
    INIReader ini(Files().PluginIni());
    if (ini.ParseError() != 0) state.SkipWithError("parse failed");
    const std::string section = kTable + ":Dvt" + std::to_string(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ini.Get(section, "Cp15", ""));
    }
}
BENCHMARK(BM_InihReaderGet)->Arg(1)->Arg(kTemplates);

}  // namespace
