// The 50-property read and write of a device on a network kept on a database server, through
// the object server, each beside its bare twin: the same statements through the server's
// client library alone, on the same network, in the same run. The server is a throwaway
// cluster on this machine, reached over its Unix socket.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/lns/bench_network.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/lns/network_db.h"
#include "platform/pgstore/server_address.h"
#include "platform/testing/pg_cluster.h"

namespace {

constexpr int kProperties = 50;
constexpr int kDevices = 20;

// A plain client session on the network's schema, as a program without the object layer
// would open it.
class Bare {
  public:
    Bare(const std::string& connection, const std::string& schema)
        : conn_(PQconnectdb(connection.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn_));
        Exec("SET search_path TO " + schema);
    }
    ~Bare() { PQfinish(conn_); }
    void Exec(const std::string& sql) {
        PGresult* result = PQexec(conn_, sql.c_str());
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK ||
                        PQresultStatus(result) == PGRES_TUPLES_OK;
        PQclear(result);
        if (!ok) throw std::runtime_error(PQerrorMessage(conn_));
    }
    void Prepare(const char* name, const char* sql) {
        PGresult* result = PQprepare(conn_, name, sql, 0, nullptr);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        if (!ok) throw std::runtime_error(PQerrorMessage(conn_));
    }
    // Runs a prepared statement; the number of rows it returned.
    int Run(const char* name, const std::vector<const char*>& values,
            const std::vector<int>& lengths, const std::vector<int>& formats) {
        PGresult* result = PQexecPrepared(conn_, name, static_cast<int>(values.size()),
                                          values.data(), lengths.data(), formats.data(), 1);
        const auto status = PQresultStatus(result);
        const int rows = PQntuples(result);
        if (rows > 0) benchmark::DoNotOptimize(PQgetvalue(result, 0, 0));
        PQclear(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            throw std::runtime_error(PQerrorMessage(conn_));
        }
        return rows;
    }

  private:
    PGconn* conn_;
};

struct Fixture {
    Fixture() {
        home = std::filesystem::temp_directory_path() /
               ("torva-pg-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        setenv("TORVA_HOME", home.c_str(), 1);
        const auto passfile = home / "pgpass";
        cluster.WritePasswordFile(passfile);
        setenv("PGPASSFILE", passfile.c_str(), 1);
        server = lns::ObjectServer::CreateOnServer(pgstore::ServerAddress(cluster.SocketConnection()));
        server->Open();
        network = lns::CreateNetwork(
            *server, "Bench", lns::ParseDescription(BenchNetworkDescription(kProperties, kDevices)));
        system = network->Systems()->Item(1);
        cps = system->Subsystems()->Item("S")->AppDevices()->Item(1)->Interface()->LonMarkObjects()
                  ->Item(1)->ConfigProperties()->All();
        for (const auto& cp : cps) rows.push_back(std::to_string(cp->RowId()));
        bare = std::make_unique<Bare>(cluster.SocketConnection(),
                                      server->Catalog()->Find("Bench")->second);
        bare->Prepare("update", "UPDATE cps SET value = $1 WHERE id = $2");
        bare->Prepare("read", "SELECT value FROM cps WHERE id = $1");
        bare->Prepare("begin", "BEGIN");
        bare->Prepare("begin_read", "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        bare->Prepare("commit", "COMMIT");
    }
    ~Fixture() {
        bare.reset();
        cps.clear();
        system.reset();
        network.reset();
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    std::filesystem::path home;
    testing_support::PgCluster cluster;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
    std::vector<std::shared_ptr<lns::ConfigProperty>> cps;
    std::vector<std::string> rows;
    std::unique_ptr<Bare> bare;
};

Fixture& Net() {
    static Fixture fixture;
    return fixture;
}

void BM_Server_Write50Cps(benchmark::State& state) {
    auto& cps = Net().cps;
    int64_t round = 0;
    for (auto _ : state) {
        Net().system->StartTransaction();
        for (size_t i = 0; i < cps.size(); ++i) {
            cps[i]->SetValue(std::to_string((round + static_cast<int64_t>(i)) % 60000));
        }
        Net().system->CommitTransaction();
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_Server_Write50Cps)->UseRealTime();

void BM_Server_Write50Cps_Bare(benchmark::State& state) {
    Bare& bare = *Net().bare;
    const auto& rows = Net().rows;
    int64_t round = 0;
    for (auto _ : state) {
        bare.Run("begin", {}, {}, {});
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto v = static_cast<uint16_t>((round + static_cast<int64_t>(i)) % 60000);
            const char bytes[2] = {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
            bare.Run("update", {bytes, rows[i].c_str()}, {2, 0}, {1, 0});
        }
        bare.Run("commit", {}, {}, {});
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_Server_Write50Cps_Bare)->UseRealTime();

void BM_Server_Read50Cps(benchmark::State& state) {
    auto& cps = Net().cps;
    for (auto _ : state) {
        lns::ReadSet read(*Net().network->Db());
        for (auto& cp : cps) benchmark::DoNotOptimize(cp->Value());
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_Server_Read50Cps)->UseRealTime();

void BM_Server_Read50Cps_Bare(benchmark::State& state) {
    Bare& bare = *Net().bare;
    const auto& rows = Net().rows;
    for (auto _ : state) {
        bare.Run("begin_read", {}, {}, {});
        for (const auto& row : rows) bare.Run("read", {row.c_str()}, {0}, {0});
        bare.Run("commit", {}, {}, {});
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_Server_Read50Cps_Bare)->UseRealTime();

}  // namespace
