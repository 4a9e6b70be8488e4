// Opening a network of 100, 1,000 and 10,000 devices through the object server, beside its
// bare twin: the same file opened with plain SQLite calls and the same settings, and the same
// one read; and the listing of `lnsnet list` as a whole program beside the sqlite3 program's
// dump of the same file, for networks of properties alone and for networks that also hold
// variables. The networks are made once, before any clock runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_home.h"
#include "bench/lns/bench_network.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/lns/network_db.h"

extern char** environ;

namespace {

constexpr int kProperties = 50;
// Per device, beside the properties, in the networks that hold variables.
constexpr int kVariables = 20;

std::string NameOf(int devices) {
    return "Net" + std::to_string(devices);
}
std::string NameOfWithVariables(int devices) {
    return "NetVars" + std::to_string(devices);
}

// The networks in one data folder, and an open object server.
struct Networks {
    Networks() {
        server = lns::ObjectServer::Create();
        server->Open();
        for (const int devices : {100, 1'000, 10'000}) {
            Make(NameOf(devices), BenchNetworkDescription(kProperties, devices), devices);
            Make(NameOfWithVariables(devices),
                 BenchNetworkDescription(kProperties, devices, kVariables), -devices);
        }
    }
    void Make(const std::string& name, const std::string& description, int key) {
        auto network = lns::CreateNetwork(*server, name, lns::ParseDescription(description));
        files[key] = network->Db()->File();
        network->Close();
    }
    BenchHome home;
    std::shared_ptr<lns::ObjectServer> server;
    // By the count of devices; negative for the networks with variables.
    std::map<int, std::filesystem::path> files;
};

Networks& Made() {
    static Networks networks;
    return networks;
}

void BM_OpenNetwork(benchmark::State& state) {
    Networks& made = Made();
    const std::string name = NameOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto network = made.server->Networks()->Item(name);
        benchmark::DoNotOptimize(network->Name());
        network->Close();
    }
}
BENCHMARK(BM_OpenNetwork)->Arg(100)->Arg(1'000)->Arg(10'000);

// Open with the object server's settings, read the network's name, close.
void BM_OpenNetwork_Bare(benchmark::State& state) {
    const std::string file = Made().files.at(static_cast<int>(state.range(0))).string();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            state.SkipWithError("cannot open the network file");
            sqlite3_close(db);
            return;
        }
        sqlite3_busy_timeout(db, 30'000);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE key = 'name'", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_OpenNetwork_Bare)->Arg(100)->Arg(1'000)->Arg(10'000);

// Runs the program with its output to /dev/null; false when it cannot start or fails.
bool Run(std::vector<std::string> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// `lnsnet list` of the network of that name.
void List(benchmark::State& state, const std::string& name) {
    Made();
    for (auto _ : state) {
        if (!Run({LNSNET_PROGRAM, "list", name})) state.SkipWithError("lnsnet list failed");
    }
}

// The sqlite3 program's dump of the network's file (`key` as in Networks::files).
void Dump(benchmark::State& state, int key) {
    const std::string file = Made().files.at(key).string();
    for (auto _ : state) {
        if (!Run({"sqlite3", file, ".dump"})) state.SkipWithError("sqlite3 is missing or failed");
    }
}

void BM_ListProgram(benchmark::State& state) {
    List(state, NameOf(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ListProgram)
    ->Arg(100)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListProgram_Sqlite3Dump(benchmark::State& state) {
    Dump(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ListProgram_Sqlite3Dump)
    ->Arg(100)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListProgramWithVariables(benchmark::State& state) {
    List(state, NameOfWithVariables(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ListProgramWithVariables)
    ->Arg(100)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListProgramWithVariables_Sqlite3Dump(benchmark::State& state) {
    Dump(state, -static_cast<int>(state.range(0)));
}
BENCHMARK(BM_ListProgramWithVariables_Sqlite3Dump)
    ->Arg(100)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
