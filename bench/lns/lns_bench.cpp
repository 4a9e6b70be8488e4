// Reading and writing the 50 properties of a device through the object server, beside the same
// work done as bare SQLite statements on the same database, so the cost of the object layer
// (handles, device checks, formats) shows against the engine's own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/lns/network_db.h"

namespace {

constexpr int kProperties = 50;
constexpr int kDevices = 100;

std::string Description() {
    std::string text = "subsystem S\ntemplate T program=0123456789ABCDEF\nobject O\n";
    for (int i = 0; i < kProperties; ++i) {
        text += "cp P" + std::to_string(i) + " size=2 value=0," + std::to_string(i) + "\n";
    }
    for (int d = 0; d < kDevices; ++d) {
        text += "device D" + std::to_string(d) + " template=T subsystem=S\n";
    }
    return text;
}

// One network for the whole run, in a folder of its own.
struct Fixture {
    Fixture() {
        const auto home = std::filesystem::temp_directory_path() /
                          ("torva-lns-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        setenv("TORVA_HOME", home.c_str(), 1);
        server = lns::ObjectServer::Create();
        server->Open();
        network = lns::CreateNetwork(*server, "Bench", lns::ParseDescription(Description()));
        system = network->Systems()->Item(1);
        devices = system->Subsystems()->Item("S")->AppDevices();
        folder = home;
    }
    ~Fixture() {
        devices.reset();
        system.reset();
        network.reset();
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::shared_ptr<lns::ConfigProperties> Cps(int device) {
        return devices->Item(device + 1)->Interface()->LonMarkObjects()->Item(1)->ConfigProperties();
    }
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
    std::shared_ptr<lns::AppDevices> devices;
    std::filesystem::path folder;
};

Fixture& Net() {
    static Fixture fixture;
    return fixture;
}

// The rows of one device's properties, so the bare statements find them the way the object
// handles do: by row, not by name.
std::vector<int64_t> CpRows(int device) {
    std::vector<int64_t> rows;
    for (const auto& cp : Net().Cps(device)->All()) rows.push_back(cp->RowId());
    return rows;
}

void BM_Read50Cps(benchmark::State& state) {
    auto cps = Net().Cps(0)->All();
    for (auto _ : state) {
        for (auto& cp : cps) benchmark::DoNotOptimize(cp->Value());
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_Read50Cps);

void BM_Read50CpsBareSql(benchmark::State& state) {
    auto& db = Net().network->Db()->Sql();
    const auto rows = CpRows(0);
    auto st = db.Prepare("SELECT value FROM cps WHERE id = ?");
    for (auto _ : state) {
        for (const auto row : rows) {
            st.Reset();
            st.Bind(1, row);
            st.Step();
            benchmark::DoNotOptimize(st.Blob(0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_Read50CpsBareSql);

void WriteDevice(const std::vector<std::shared_ptr<lns::ConfigProperty>>& cps, int64_t round) {
    for (size_t i = 0; i < cps.size(); ++i) cps[i]->SetValue(std::to_string((round + i) % 60000));
}

void BM_Write50CpsInOneTransaction(benchmark::State& state) {
    auto cps = Net().Cps(0)->All();
    int64_t round = 0;
    for (auto _ : state) {
        Net().system->StartTransaction();
        WriteDevice(cps, round++);
        Net().system->CommitTransaction();
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_Write50CpsInOneTransaction);

// The bare-SQL side of a device write: each property row gets a 2-byte value of this round.
void WriteRowsBareSql(store::Statement& st, const std::vector<int64_t>& rows, int64_t round) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto v = static_cast<uint16_t>((round + static_cast<int64_t>(i)) % 60000);
        st.Reset();
        st.BindBlob(1, {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)})
            .Bind(2, rows[i])
            .Run();
    }
}

void BM_Write50CpsBareSql(benchmark::State& state) {
    auto& db = Net().network->Db()->Sql();
    const auto rows = CpRows(0);
    auto st = db.Prepare("UPDATE cps SET value = ? WHERE id = ?");
    int64_t round = 0;
    for (auto _ : state) {
        store::Transaction tx(db);
        WriteRowsBareSql(st, rows, round);
        tx.Commit();
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_Write50CpsBareSql);

void BM_Write50CpsOn100Devices(benchmark::State& state) {
    std::vector<std::vector<std::shared_ptr<lns::ConfigProperty>>> all;
    for (int d = 0; d < kDevices; ++d) all.push_back(Net().Cps(d)->All());
    int64_t round = 0;
    for (auto _ : state) {
        Net().system->StartTransaction();
        for (const auto& cps : all) WriteDevice(cps, round);
        Net().system->CommitTransaction();
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kProperties * kDevices);
}
BENCHMARK(BM_Write50CpsOn100Devices)->Unit(benchmark::kMillisecond);

void BM_Write50CpsOn100DevicesBareSql(benchmark::State& state) {
    auto& db = Net().network->Db()->Sql();
    std::vector<std::vector<int64_t>> devices;
    for (int d = 0; d < kDevices; ++d) devices.push_back(CpRows(d));
    auto st = db.Prepare("UPDATE cps SET value = ? WHERE id = ?");
    int64_t round = 0;
    for (auto _ : state) {
        store::Transaction tx(db);
        for (const auto& rows : devices) WriteRowsBareSql(st, rows, round);
        tx.Commit();
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kProperties * kDevices);
}
BENCHMARK(BM_Write50CpsOn100DevicesBareSql)->Unit(benchmark::kMillisecond);

}  // namespace
