// What a program pays for the registry calls it makes at start and when it registers; every
// call reads the shared file, so that other processes' writes are seen. The point read and the
// write stand beside their bare twins: the same statements on the same file through plain
// SQLite calls with the same settings (WAL, synchronous=FULL, one thread per connection).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

constexpr const char* kKey = "SOFTWARE\\kivon\\Demo\\Settings";

// A plain connection to the registry file of the current home.
class BareRegistry {
  public:
    BareRegistry() {
        const std::string file = std::string(std::getenv("TORVA_HOME")) + "/registry.db";
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            std::abort();
        }
        sqlite3_busy_timeout(db_, 30'000);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr,
                     nullptr);
    }
    ~BareRegistry() {
        for (auto* st : statements_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) std::abort();
        statements_.push_back(st);
        return st;
    }

  private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

void BM_RegistryRead(benchmark::State& state) {
    FreshHome home;
    registry::WriteValue(Hive::LocalMachine, kKey, "Top", "1440");
    for (auto _ : state) {
        benchmark::DoNotOptimize(registry::ReadString(Hive::LocalMachine, kKey, "Top", ""));
    }
}
BENCHMARK(BM_RegistryRead);

// The same point read: one prepared join, the key path and value name already folded.
void BM_RegistryRead_Bare(benchmark::State& state) {
    FreshHome home;
    registry::WriteValue(Hive::LocalMachine, kKey, "Top", "1440");
    BareRegistry bare;
    auto* read = bare.Prepare(
        "SELECT v.data FROM reg_values v JOIN reg_keys k ON k.id = v.key_id "
        "WHERE k.hive = 0 AND k.path = ? AND v.fold = ?");
    const std::string path = "software\\kivon\\demo\\settings";
    for (auto _ : state) {
        sqlite3_bind_text(read, 1, path.data(), static_cast<int>(path.size()), SQLITE_STATIC);
        sqlite3_bind_text(read, 2, "top", 3, SQLITE_STATIC);
        if (sqlite3_step(read) != SQLITE_ROW) state.SkipWithError("no value");
        benchmark::DoNotOptimize(
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(read, 0))));
        sqlite3_reset(read);
    }
}
BENCHMARK(BM_RegistryRead_Bare);

void BM_RegistryWrite(benchmark::State& state) {
    FreshHome home;
    registry::WriteValue(Hive::LocalMachine, kKey, "Top", "0");
    int64_t n = 0;
    for (auto _ : state) {
        registry::WriteValue(Hive::LocalMachine, kKey, "Top", std::to_string(n++));
    }
}
BENCHMARK(BM_RegistryWrite)->UseRealTime();

// The same write: the key's row looked up, the value upserted, in one transaction.
void BM_RegistryWrite_Bare(benchmark::State& state) {
    FreshHome home;
    registry::WriteValue(Hive::LocalMachine, kKey, "Top", "0");
    BareRegistry bare;
    auto* begin = bare.Prepare("BEGIN IMMEDIATE");
    auto* commit = bare.Prepare("COMMIT");
    auto* key = bare.Prepare("SELECT id FROM reg_keys WHERE hive = 0 AND path = ?");
    auto* upsert = bare.Prepare(
        "INSERT INTO reg_values(key_id, fold, name, data) VALUES(?, 'top', 'Top', ?) "
        "ON CONFLICT(key_id, fold) DO UPDATE SET data = excluded.data");
    const std::string path = "software\\kivon\\demo\\settings";
    int64_t n = 0;
    for (auto _ : state) {
        sqlite3_step(begin);
        sqlite3_reset(begin);
        sqlite3_bind_text(key, 1, path.data(), static_cast<int>(path.size()), SQLITE_STATIC);
        sqlite3_step(key);
        sqlite3_bind_int64(upsert, 1, sqlite3_column_int64(key, 0));
        sqlite3_reset(key);
        const std::string value = std::to_string(n++);
        sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError("commit failed");
        sqlite3_reset(commit);
    }
}
BENCHMARK(BM_RegistryWrite_Bare)->UseRealTime();

}  // namespace
