// The network database through the object server, each measurement beside its bare twin: the
// same work as plain SQLite calls on the same file, with the same settings (WAL, the same
// synchronous level), in the same run. The network has 1,002 devices of 50 properties each.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/lns/bench_network.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/lns/network_db.h"
#include "tools/lnsnet/listing.h"

// environ is handed to posix_spawnp, so the spawned sqlite3 program sees this process's
// environment, including the TORVA_HOME the fixture sets.
extern char** environ;

namespace {

// Properties per device; throughput is reported as iterations times this number, and
// BM_DeviceToCps_Bare checks its row count against it, so it must equal the count passed to the
// description.
constexpr int kProperties = 50;
// BM_CopySet writes devices 1 to count with device 0 as the source, so its largest argument, 1000,
// needs at least 1,001 devices; D500 must also exist.
constexpr int kDevices = 1'002;
// Read back with state.range(0); any value other than kFull selects NORMAL in both Synchronous
// methods and in SyncName.
constexpr int kFull = 1;    // benchmark argument: synchronous=FULL
constexpr int kNormal = 0;  // synchronous=NORMAL

// A plain connection to the network's file, as a program without the object layer would open it.
class Bare {
  public:
    // Opened read-write without SQLITE_OPEN_CREATE, so the file must already exist; the fixture
    // creates the network before making this connection.
    explicit Bare(const std::filesystem::path& file) {
        // The same settings as the object server's connection: one thread at a time.
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open " + file.string());
        }
        // Waits up to 30 seconds for a lock held by the object server's connection on the same
        // file instead of failing at once with SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 30'000);
        Exec("PRAGMA journal_mode=WAL");
        // Starts at FULL; benchmarks that change the level set FULL again when they finish, so
        // each benchmark starts from FULL.
        Synchronous(kFull);
    }
    ~Bare() {
        // Statements from Prepare live until here, so every benchmark run's statements stay alive
        // for the whole process; they are finalized before the close so the close is not refused
        // as busy.
        for (auto* st : statements_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    void Synchronous(int level) {
        Exec(level == kFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    }
    // No row callback; on failure the connection's last error message becomes the exception text.
    void Exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
    }
    // Bare keeps ownership of each statement: callers step, bind and reset it but never finalize
    // it.
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        statements_.push_back(st);
        return st;
    }
    sqlite3* db() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

// One network for the whole run, in a folder of its own.
struct Fixture {
    Fixture() {
        // The process id in the folder name keeps concurrent runs apart; remove_all clears
        // anything left by an earlier process with the same id.
        folder = std::filesystem::temp_directory_path() /
                 ("torva-lns-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Set before the object server is created and opened, so the variable is in place when the
        // server starts.
        setenv("TORVA_HOME", folder.c_str(), 1);
        server = lns::ObjectServer::Create();
        server->Open();
        network = lns::CreateNetwork(
            *server, "Bench", lns::ParseDescription(BenchNetworkDescription(kProperties, kDevices)));
        // The system and the subsystem's devices are looked up once here, so no benchmark pays for
        // those lookups.
        system = network->Systems()->Item(1);
        devices = system->Subsystems()->Item("S")->AppDevices();
        // Opened last, on the file the network has just created.
        bare = std::make_unique<Bare>(network->Db()->File());
    }
    ~Fixture() {
        // The bare connection and the object handles are released before the server, and the
        // folder is removed only after every connection is gone; a failure to remove it is
        // ignored.
        bare.reset();
        devices.reset();
        system.reset();
        network.reset();
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::shared_ptr<lns::ConfigProperties> Cps(int device) {
        // device is zero-based and Item is one-based, so Cps(0) is the first device; each call
        // walks the whole chain again.
        return devices->Item(device + 1)->Interface()->LonMarkObjects()->Item(1)->ConfigProperties();
    }
    // The synchronous level belongs to each connection, so both are changed together and the
    // object path and its bare twin run at the same level.
    void Synchronous(int level) {
        network->Db()->Sql().Exec(level == kFull ? "PRAGMA synchronous=FULL"
                                                 : "PRAGMA synchronous=NORMAL");
        bare->Synchronous(level);
    }
    std::filesystem::path folder;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
    std::shared_ptr<lns::AppDevices> devices;
    std::unique_ptr<Bare> bare;
};

// The fixture is built on the first call from any benchmark and lives until the process exits;
// benchmarks call this before their loops so that building it is not timed.
Fixture& Net() {
    static Fixture fixture;
    return fixture;
}

const char* SyncName(int level) {
    return level == kFull ? "FULL" : "NORMAL";
}

// The rows of one device's properties, for the bare statements.
std::vector<int64_t> CpRows(int device) {
    std::vector<int64_t> rows;
    for (const auto& cp : Net().Cps(device)->All()) rows.push_back(cp->RowId());
    return rows;
}

// --- Write 50 properties of a device in one transaction ----------------------------------

void BM_Write50Cps(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Net().Synchronous(level);
    // The properties are fetched once, before the clock, so only the writes and the commit are
    // timed.
    auto cps = Net().Cps(0)->All();
    int64_t round = 0;
    for (auto _ : state) {
        Net().system->StartTransaction();
        for (size_t i = 0; i < cps.size(); ++i) {
            // Each round gives every property a new value, for example round 3 and property 7 give
            // "10"; the modulus keeps values below 60000.
            cps[i]->SetValue(std::to_string((round + static_cast<int64_t>(i)) % 60000));
        }
        Net().system->CommitTransaction();
        ++round;
    }
    // FULL is restored so that the next benchmark starts from the default; the label records the
    // level that was measured.
    Net().Synchronous(kFull);
    state.SetLabel(SyncName(level));
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_Write50Cps)->Arg(kFull)->Arg(kNormal);

void BM_Write50Cps_Bare(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    Net().Synchronous(level);
    const auto rows = CpRows(0);
    Bare& bare = *Net().bare;
    // BEGIN IMMEDIATE takes the write lock at the start of each transaction.
    auto* begin = bare.Prepare("BEGIN IMMEDIATE");
    auto* commit = bare.Prepare("COMMIT");
    auto* update = bare.Prepare("UPDATE cps SET value = ? WHERE id = ?");
    int64_t round = 0;
    for (auto _ : state) {
        sqlite3_step(begin);
        sqlite3_reset(begin);
        for (size_t i = 0; i < rows.size(); ++i) {
            // The value is stored as two bytes, high byte first: 300 becomes 0x01, 0x2C.
            const auto v = static_cast<uint16_t>((round + static_cast<int64_t>(i)) % 60000);
            const uint8_t bytes[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because the array goes out of scope
            // after each property.
            sqlite3_bind_blob(update, 1, bytes, 2, SQLITE_TRANSIENT);
            sqlite3_bind_int64(update, 2, rows[i]);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        // Only the commit's result is checked; a failure marks the run as failed with this
        // message.
        if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError("commit failed");
        sqlite3_reset(commit);
        ++round;
    }
    Net().Synchronous(kFull);
    state.SetLabel(SyncName(level));
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_Write50Cps_Bare)->Arg(kFull)->Arg(kNormal);

// --- Read 50 properties of a device ------------------------------------------------------

void BM_Read50Cps(benchmark::State& state) {
    auto cps = Net().Cps(0)->All();
    for (auto _ : state) {
        // The reads happen while one ReadSet on the network's database is alive; it is created and
        // destroyed each iteration, so its own cost is measured too.
        lns::ReadSet read(*Net().network->Db());
        for (auto& cp : cps) benchmark::DoNotOptimize(cp->Value());
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_Read50Cps);

// For comparison: each value read on its own, as a caller outside a set reads it.
void BM_Read50CpsEachItsOwnRead(benchmark::State& state) {
    auto cps = Net().Cps(0)->All();
    for (auto _ : state) {
        for (auto& cp : cps) benchmark::DoNotOptimize(cp->Value());
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_Read50CpsEachItsOwnRead);

void BM_Read50Cps_Bare(benchmark::State& state) {
    const auto rows = CpRows(0);
    Bare& bare = *Net().bare;
    // A deferred BEGIN wraps the 50 reads in one read transaction, the bare twin of the ReadSet.
    auto* begin = bare.Prepare("BEGIN");
    auto* commit = bare.Prepare("COMMIT");
    auto* read = bare.Prepare("SELECT value FROM cps WHERE id = ?");
    for (auto _ : state) {
        sqlite3_step(begin);
        sqlite3_reset(begin);
        for (const auto row : rows) {
            sqlite3_bind_int64(read, 1, row);
            sqlite3_step(read);
            // Passing the blob pointer keeps the step and the column read from being optimised
            // away.
            benchmark::DoNotOptimize(sqlite3_column_blob(read, 0));
            sqlite3_reset(read);
        }
        sqlite3_step(commit);
        sqlite3_reset(commit);
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_Read50Cps_Bare);

// --- From a device (by name) to its properties, then their values --------------------------

void BM_DeviceToCps(benchmark::State& state) {
    // Net() is called here so that building the fixture on first use falls outside the timed loop.
    Fixture& net = Net();  // made before the clock runs
    for (auto _ : state) {
        lns::ReadSet read(*net.network->Db());
        // The device is found by name each iteration, so the whole path from name to values is
        // timed.
        auto cps = net.devices->Item("D500")
                       ->Interface()
                       ->LonMarkObjects()
                       ->Item(1)
                       ->ConfigProperties()
                       ->All();
        for (auto& cp : cps) benchmark::DoNotOptimize(cp->Value());
    }
}
BENCHMARK(BM_DeviceToCps);

void BM_DeviceToCps_Bare(benchmark::State& state) {
    Bare& bare = *Net().bare;
    auto* begin = bare.Prepare("BEGIN");
    auto* commit = bare.Prepare("COMMIT");
    // The three statements follow the object path: the device by name in the subsystem, ignoring
    // case; its first object by lm_index; then that object's properties without an nv_id, in
    // cp_index order.
    auto* device = bare.Prepare(
        "SELECT d.id FROM devices d JOIN device_subsystems s ON s.device_id = d.id "
        "WHERE s.subsystem_id = 1 AND d.name = ? COLLATE NOCASE");
    auto* object = bare.Prepare(
        "SELECT id FROM lmos WHERE owner_class = 7 AND owner_id = ? ORDER BY lm_index LIMIT 1");
    auto* cps = bare.Prepare(
        "SELECT id, value FROM cps WHERE lmo_id = ? AND nv_id IS NULL ORDER BY cp_index");
    for (auto _ : state) {
        sqlite3_step(begin);
        sqlite3_reset(begin);
        sqlite3_bind_text(device, 1, "D500", -1, SQLITE_STATIC);
        sqlite3_step(device);
        // The id is read before the reset, because a reset ends access to the current row.
        sqlite3_bind_int64(object, 1, sqlite3_column_int64(device, 0));
        sqlite3_reset(device);
        sqlite3_step(object);
        sqlite3_bind_int64(cps, 1, sqlite3_column_int64(object, 0));
        sqlite3_reset(object);
        int n = 0;
        while (sqlite3_step(cps) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_blob(cps, 1));
            ++n;
        }
        sqlite3_reset(cps);
        sqlite3_step(commit);
        sqlite3_reset(commit);
        // Checking for 50 rows each iteration means a lookup that found the wrong object or
        // nothing cannot pass as a fast result.
        if (n != kProperties) state.SkipWithError("wrong property count");
    }
}
BENCHMARK(BM_DeviceToCps_Bare);

// --- Copy one device's 50 values to N others, in one transaction ---------------------------

void BM_CopySet(benchmark::State& state) {
    // count is 100 or 1000 target devices; device 0 is the source and is never written.
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<std::string> values;
    // The source values are read once, before the clock.
    for (const auto& cp : Net().Cps(0)->All()) values.push_back(cp->Value());
    auto devices = Net().devices->All();
    for (auto _ : state) {
        Net().system->StartTransaction();
        for (size_t d = 1; d <= count; ++d) {
            auto cps =
                devices[d]->Interface()->LonMarkObjects()->Item(1)->ConfigProperties()->All();
            // values[i] goes to cps[i], so this relies on each device's properties coming in the
            // same order as device 0's.
            for (size_t i = 0; i < cps.size(); ++i) cps[i]->SetValue(values[i]);
        }
        Net().system->CommitTransaction();
    }
    // For an argument of 1000, each iteration counts 1000 × 50 = 50,000 values.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count) * kProperties);
}
BENCHMARK(BM_CopySet)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CopySet_Bare(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    Bare& bare = *Net().bare;
    auto* begin = bare.Prepare("BEGIN IMMEDIATE");
    auto* commit = bare.Prepare("COMMIT");
    // Source and targets share the subquery that finds a device's first object; one reads the
    // values and the other reads row ids.
    auto* source = bare.Prepare(
        "SELECT value FROM cps WHERE lmo_id = (SELECT id FROM lmos WHERE owner_class = 7 AND "
        "owner_id = ? ORDER BY lm_index LIMIT 1) AND nv_id IS NULL ORDER BY cp_index");
    auto* targets = bare.Prepare(
        "SELECT id FROM cps WHERE lmo_id = (SELECT id FROM lmos WHERE owner_class = 7 AND "
        "owner_id = ? ORDER BY lm_index LIMIT 1) AND nv_id IS NULL ORDER BY cp_index");
    auto* update = bare.Prepare("UPDATE cps SET value = ? WHERE id = ?");
    std::vector<int64_t> device_ids;
    // The device ids come from the object layer in the order of devices->All(), so index d is the
    // same device as in BM_CopySet.
    for (const auto& device : Net().devices->All()) device_ids.push_back(device->RowId());
    std::vector<std::vector<uint8_t>> values;
    sqlite3_bind_int64(source, 1, device_ids[0]);
    while (sqlite3_step(source) == SQLITE_ROW) {
        const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(source, 0));
        // The bytes are copied because the pointer from sqlite3_column_blob is only valid until
        // the next step or reset.
        values.emplace_back(bytes, bytes + sqlite3_column_bytes(source, 0));
    }
    sqlite3_reset(source);
    for (auto _ : state) {
        sqlite3_step(begin);
        sqlite3_reset(begin);
        for (size_t d = 1; d <= count; ++d) {
            // Each device's target rows are queried inside the timed loop, just as the object path
            // fetches each device's properties every iteration.
            std::vector<int64_t> rows;
            sqlite3_bind_int64(targets, 1, device_ids[d]);
            while (sqlite3_step(targets) == SQLITE_ROW)
                rows.push_back(sqlite3_column_int64(targets, 0));
            sqlite3_reset(targets);
            for (size_t i = 0; i < rows.size(); ++i) {
                // SQLITE_STATIC makes SQLite use the bytes without copying them, so values must
                // not change during the update; it is filled before the loop and only read here.
                sqlite3_bind_blob(update, 1, values[i].data(), static_cast<int>(values[i].size()),
                                  SQLITE_STATIC);
                sqlite3_bind_int64(update, 2, rows[i]);
                sqlite3_step(update);
                sqlite3_reset(update);
            }
        }
        if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError("commit failed");
        sqlite3_reset(commit);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count) * kProperties);
}
BENCHMARK(BM_CopySet_Bare)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// --- The listing of `lnsnet list` beside a full dump of the file ---------------------------

// Counts what is written, so that nothing written can be optimised away.
class CountingBuffer : public std::streambuf {
  public:
    // Counts characters from both the bulk path and the one-character path.
    size_t count = 0;

  protected:
    // Discards the bytes and reports all n as written, so the stream never sees a failed write.
    std::streamsize xsputn(const char*, std::streamsize n) override {
        count += static_cast<size_t>(n);
        return n;
    }
    // With no put area, each single character arrives here; returning c reports success.
    int_type overflow(int_type c) override {
        ++count;
        return c;
    }
};

void BM_ListNetwork(benchmark::State& state) {
    Fixture& net = Net();  // made before the clock runs
    for (auto _ : state) {
        CountingBuffer buffer;
        std::ostream out(&buffer);
        // The listing writes into the counting buffer, so formatting is timed without any terminal
        // or file output.
        lnsnet::ListNetwork(*net.network, out);
        benchmark::DoNotOptimize(buffer.count);
    }
}
BENCHMARK(BM_ListNetwork)->Unit(benchmark::kMillisecond);

// Every row of every table as text, in one read, the way a dump of the file reads it.
void BM_ListNetwork_BareDump(benchmark::State& state) {
    Bare& bare = *Net().bare;
    std::vector<sqlite3_stmt*> tables;
    // Table names are read once, before the clock, and each table gets its own prepared SELECT *.
    auto* names = bare.Prepare("SELECT name FROM sqlite_master WHERE type = 'table'");
    while (sqlite3_step(names) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(names, 0));
        // The name is quoted as an identifier, so table names that need quoting still work.
        tables.push_back(bare.Prepare(("SELECT * FROM \"" + name + "\"").c_str()));
    }
    sqlite3_reset(names);
    auto* begin = bare.Prepare("BEGIN");
    auto* commit = bare.Prepare("COMMIT");
    for (auto _ : state) {
        CountingBuffer buffer;
        std::ostream out(&buffer);
        sqlite3_step(begin);
        sqlite3_reset(begin);
        for (auto* table : tables) {
            const int columns = sqlite3_column_count(table);
            while (sqlite3_step(table) == SQLITE_ROW) {
                for (int c = 0; c < columns; ++c) {
                    const auto* text = sqlite3_column_text(table, c);
                    // NULL columns become the text NULL, and every column, the last included, is
                    // followed by a comma.
                    out << (text ? reinterpret_cast<const char*>(text) : "NULL") << ',';
                }
                out << '\n';
            }
            sqlite3_reset(table);
        }
        sqlite3_step(commit);
        sqlite3_reset(commit);
        benchmark::DoNotOptimize(buffer.count);
    }
}
BENCHMARK(BM_ListNetwork_BareDump)->Unit(benchmark::kMillisecond);

// The sqlite3 program's full dump of the same file, written to /dev/null.
void BM_ListNetwork_Sqlite3Dump(benchmark::State& state) {
    const std::string file = Net().network->Db()->File().string();
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output goes to /dev/null; its standard error is left as it is.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args{"sqlite3", file, ".dump"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        // posix_spawnp searches PATH for sqlite3; a nonzero result means the program could not be
        // started, and the benchmark stops.
        if (posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            state.SkipWithError("the sqlite3 program is not installed");
            return;
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Death by a signal or a nonzero exit status marks the run as failed.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("sqlite3 failed");
    }
}
// Real time is used because the work happens in a child process, which this process's CPU time
// would not include.
BENCHMARK(BM_ListNetwork_Sqlite3Dump)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
