// Importing a device interface file of 100 variables (in ten objects, with a configuration
// variable and two file properties per object) into a network: reading the file, checking
// it and writing the template in one transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/lns/network_db.h"
#include "platform/lns/xif_importer.h"
#include "platform/lns/xif_reader.h"

namespace {

// Ten objects of ten variables each give the 100 variables the benchmarks are named after.
constexpr int kObjects = 10;
constexpr int kVariablesPerObject = 10;

// The same text is written to disk for the import and parsed straight from memory by
// BM_ParseXif100.
std::string Xif() {
    std::string text = "File: bench.xif\n\n9F:FF:FF:05:01:84:04:60\n2 15 1 22 0 3 3 3 3\n*\n\"&3.4@0NodeObject";
    for (int o = 1; o < kObjects; ++o) text += ",1010Sensor" + std::to_string(o);
    text += "\n\n";
    std::string nvval, values;
    int index = 0;
    for (int o = 0; o < kObjects; ++o) {
        for (int v = 0; v < kVariablesPerObject; ++v, ++index) {
            // index runs from 0 to 99 across all objects; the first variable of each object (v ==
            // 0) takes the other branch and adds one line to nvval.
            const bool config = v == 0;
            text += "VAR nv" + std::to_string(index) + " " + std::to_string(index) + " 0 0 0\n0 1 63 " +
                    (config ? "0" : "1") + " 0 1 0 1 0 1 0 0 " + (config ? "1" : "0") + "\n" +
                    (config ? "\"&1," + std::to_string(o) + ",0\\x80,82\n" : "\"@" + std::to_string(o) + "|" + std::to_string(v) + "\n") +
                    "93 * 4\n2 0 0 0 0\n3 0 1 0 0\n3 1 7 0 0\n1 0 0 1 0\n";
            if (config) nvval += "\\x00 \\x01 \\x02 \\x03\n";
        }
    }
    // The loop below adds two lines per object to this section and one line per object to values,
    // which is appended in the FILE value section.
    text += "FILE template 0 2\n\"1.1;\n";
    for (int o = 0; o < kObjects; ++o) {
        text += "\"1," + std::to_string(o) + ",0\\x80,49,2;\n\"1," + std::to_string(o) + ",0\\x80,52,2;\n";
        values += "\\x00 \\x3C \\x00 \\x0A\n";
    }
    // The parts are joined in order: variables and FILE template, then FILE value, then NVVAL.
    return text + "\nFILE value 1 1\n" + values + "\nNVVAL\n" + nvval;
}

struct Fixture {
    Fixture() {
        folder = std::filesystem::temp_directory_path() / ("torva-xif-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("TORVA_HOME", folder.c_str(), 1);
        file = folder / "bench.xif";
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before any import reads it.
        std::ofstream(file) << Xif();
        server = lns::ObjectServer::Create();
        server->Open();
        // The network holds only a subsystem, so the imported templates are the only ones in it.
        network = lns::CreateNetwork(*server, "Bench", lns::ParseDescription("subsystem S\n"));
        templates = network->Systems()->Item(1)->TemplateLibrary()->DeviceTemplates();
    }
    ~Fixture() {
        templates.reset();
        network.reset();
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder, file;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::DeviceTemplates> templates;
};

void BM_ImportXif100(benchmark::State& state) {
    // Each run of the benchmark builds its own network before the loop and removes it afterwards;
    // none of that is timed.
    Fixture net;
    int n = 0;
    for (auto _ : state) {
        lns::XifImporter importer;
        std::shared_ptr<lns::DeviceTemplate> imported;
        // A new name each iteration (T0, T1, …) means no two imports in a run share a name.
        if (importer.ImportDeviceTemplate(net.templates, "T" + std::to_string(n++), net.file.string(),
                                          imported) != lns::XifImporter::kImported) {
            state.SkipWithError(importer.LastError.c_str());
            // The first failed import stops the run, with the importer's message as the error.
            break;
        }
        benchmark::DoNotOptimize(imported);
    }
}
BENCHMARK(BM_ImportXif100)->Unit(benchmark::kMillisecond);

// The floor under the import: one transaction that writes a template without an interface,
// which waits for the disk like the import's own.
void BM_ImportXif100_BareCommit(benchmark::State& state) {
    Fixture net;
    const auto db = net.network->Db();
    int n = 0;
    for (auto _ : state) {
        lns::TemplateDesc empty;
        empty.name = "E" + std::to_string(n++);
        empty.program_id = "9FFFFF0501840460";
        // A new name each iteration, like the import's, keeps the inserted templates apart.
        db->Write([&] { benchmark::DoNotOptimize(lns::InsertTemplate(*db, empty)); });
    }
}
BENCHMARK(BM_ImportXif100_BareCommit)->Unit(benchmark::kMillisecond);

// The reading alone, without the file and the database.
void BM_ParseXif100(benchmark::State& state) {
    // The text is built once, outside the clock, so only the parsing is timed.
    const std::string text = Xif();
    for (auto _ : state) benchmark::DoNotOptimize(lns::ParseXif(text));
}
BENCHMARK(BM_ParseXif100)->Unit(benchmark::kMillisecond);

}  // namespace
