// Monitoring across clients of a network on a database server: what a monitor's check for
// changes costs when nothing changed, and how long a committed change takes to reach another
// client, with the server's change signals (LISTEN/NOTIFY) beside polling the server.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/lns/sql.h"
#include "platform/pgstore/server_address.h"
#include "platform/testing/pg_cluster.h"

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS nvs(id INTEGER PRIMARY KEY, tag INTEGER NOT NULL DEFAULT 0,
  value BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS changes(n INTEGER NOT NULL);
)sql";

constexpr int kWatched = 20;

struct Fixture {
    Fixture() {
        const auto passfile = cluster.SocketFolder() / "client.pgpass";
        cluster.WritePasswordFile(passfile);
        setenv("PGPASSFILE", passfile.c_str(), 1);
        const pgstore::ServerAddress address(cluster.SocketConnection());
        writer = lns::OpenServerSql(address, "lns_1");
        writer->CreateSchema(kSchema);
        writer->Exec("INSERT INTO changes(n) VALUES(0)");
        for (int i = 0; i < kWatched; ++i) {
            writer->Prepare("INSERT INTO nvs(tag, value) VALUES(?, ?)").Bind(1, i + 1).BindBlob(2, {0}).Run();
        }
        watcher = lns::OpenServerSql(address, "lns_1");
    }
    testing_support::PgCluster cluster;
    std::unique_ptr<lns::SqlConnection> writer, watcher;
};

Fixture& Server() {
    static Fixture fixture;
    return fixture;
}

// A writer's change: one value and, for the polling client, the change counter.
void Change(int64_t round) {
    auto& w = *Server().writer;
    w.BeginWrite();
    w.Cached("UPDATE nvs SET value = ? WHERE id = 1").BindBlob(1, {static_cast<uint8_t>(round)}).Run();
    w.Cached("UPDATE changes SET n = n + 1").Run();
    w.Commit();
}

int64_t PolledCounter() {
    auto& st = Server().watcher->Cached("SELECT n FROM changes");
    const int64_t n = st.Step() ? st.Int(0) : -1;
    st.Reset();
    return n;
}

// A monitor's look when nothing changed.
void BM_IdleCheck_Signal(benchmark::State& state) {
    auto& w = *Server().watcher;
    for (auto _ : state) benchmark::DoNotOptimize(w.DataVersion());
}
BENCHMARK(BM_IdleCheck_Signal);

void BM_IdleCheck_PollCounter(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PolledCounter());
}
BENCHMARK(BM_IdleCheck_PollCounter);

// Without any signal or counter, a poll reads every watched value.
void BM_IdleCheck_PollValues(benchmark::State& state) {
    auto& w = *Server().watcher;
    for (auto _ : state) {
        auto& st = w.Cached("SELECT id, value FROM nvs WHERE tag <> 0");
        int rows = 0;
        while (st.Step()) ++rows;
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_IdleCheck_PollValues);

// A change committed by one client until the other notices it.
void BM_ChangeSeen_Signal(benchmark::State& state) {
    auto& w = *Server().watcher;
    int64_t round = 0;
    for (auto _ : state) {
        const int64_t before = w.DataVersion();
        Change(++round);
        while (w.DataVersion() == before) {
        }
    }
}
BENCHMARK(BM_ChangeSeen_Signal)->UseRealTime();

void BM_ChangeSeen_PollCounter(benchmark::State& state) {
    int64_t round = 0;
    for (auto _ : state) {
        const int64_t before = PolledCounter();
        Change(++round);
        while (PolledCounter() == before) {
        }
    }
}
BENCHMARK(BM_ChangeSeen_PollCounter)->UseRealTime();

}  // namespace
