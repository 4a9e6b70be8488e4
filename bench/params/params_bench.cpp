// The parameter set of a device with 50 properties: written in one transaction, read in one
// look, and copied to 1, 10, 100 and 1,000 other devices, each beside the same work as bare
// SQLite statements on the same database with the same durability, so the cost of the set and
// object layers shows against the engine's own.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/params/cParam2Byte.h"
#include "framework/params/cParams.h"
#include "libs/inifile/vq_inifil.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/lns/network_db.h"
#include "platform/store/store.h"

namespace {

constexpr int kProperties = 50;
constexpr int kTargets = 1000;
constexpr const char* kSection = "BENCH CPs 1.0 ";

std::string Description() {
    std::string text = "subsystem S\ntemplate T program=0123456789ABCDEF\nobject O\n";
    for (int i = 0; i < kProperties; ++i) {
        text += "cp P" + std::to_string(i) + " size=2 value=0," + std::to_string(i) + "\n";
    }
    for (int d = 0; d <= kTargets; ++d) text += "device D" + std::to_string(d) + " template=T subsystem=S\n";
    return text;
}

std::string PlugInIni() {
    std::string text = "[Device Templates 1.0]\nDeviceTemplate_1=0123456789ABCDEF,T,t.xif\n\n";
    text += std::string("[") + kSection + ":DeviceTemplate_1]\n";
    for (int i = 0; i < kProperties; ++i) text += "P" + std::to_string(i) + "=" + std::to_string(i + 1) + "\n";
    return text;
}

// One network for the whole run, in a folder of its own; the set of device D0.
struct Fixture {
    Fixture() {
        folder = std::filesystem::temp_directory_path() / ("torva-params-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("TORVA_HOME", folder.c_str(), 1);
        std::ofstream(folder / "plugin.ini") << PlugInIni();
        ini = std::make_shared<VQ_IniFil>();
        ini->IniFilename((folder / "plugin.ini").string());
        server = lns::ObjectServer::Create();
        server->Open();
        network = lns::CreateNetwork(*server, "Bench", lns::ParseDescription(Description()));
        system = network->Systems()->Item(1);
        devices = system->Subsystems()->Item("S")->AppDevices();
        params = std::make_shared<cParams>();
        params->SetSystem(system);
        params->SetCpSection(kSection);
        const auto cps = Object(0)->ConfigProperties();
        for (int i = 0; i < kProperties; ++i) {
            auto param = params->Add2ByteParameter("P" + std::to_string(i), cps->Item(i + 1), "P" + std::to_string(i));
            param->ConsiderPartOfCpOnly(1);
            set.push_back(param);
        }
        for (int d = 1; d <= kTargets; ++d) targets.push_back(Object(d));
    }
    ~Fixture() {
        set.clear();
        targets.clear();
        params.reset();
        devices.reset();
        system.reset();
        network.reset();
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::shared_ptr<lns::LonMarkObject> Object(int device) {
        return devices->Item(device + 1)->Interface()->LonMarkObjects()->Item(1);
    }
    void Edit(int64_t round) {
        for (size_t i = 0; i < set.size(); ++i) {
            const auto v = static_cast<int32_t>((round + static_cast<int64_t>(i)) % 60000);
            set[i]->SetValue1(v >> 8);
            set[i]->SetValue2(v & 0xFF);
        }
    }
    std::vector<int64_t> Rows(int device) {
        std::vector<int64_t> rows;
        for (const auto& cp : Object(device)->ConfigProperties()->All()) rows.push_back(cp->RowId());
        return rows;
    }

    std::filesystem::path folder;
    std::shared_ptr<VQ_IniFil> ini;
    std::shared_ptr<lns::ObjectServer> server;
    std::shared_ptr<lns::Network> network;
    std::shared_ptr<lns::System> system;
    std::shared_ptr<lns::AppDevices> devices;
    std::shared_ptr<cParams> params;
    std::vector<std::shared_ptr<cParam2Byte>> set;
    std::vector<std::shared_ptr<lns::LonMarkObject>> targets;
};

Fixture& Net() {
    static Fixture fixture;
    return fixture;
}

void WriteRowsBareSql(store::Statement& st, const std::vector<int64_t>& rows, int64_t round) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto v = static_cast<uint16_t>((round + static_cast<int64_t>(i)) % 60000);
        st.Reset();
        st.BindBlob(1, {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)}).Bind(2, rows[i]).Run();
    }
}

void BM_WriteSet50(benchmark::State& state) {
    Net();  // the network is made outside the timing
    int64_t round = 0;
    for (auto _ : state) {
        Net().Edit(round++);
        Net().params->WriteToLns(false);
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_WriteSet50)->Unit(benchmark::kMicrosecond);

void BM_WriteSet50BareSql(benchmark::State& state) {
    auto& db = *Net().network->Db()->Sql().FileDatabase();  // the same file, bare
    const auto rows = Net().Rows(0);
    auto st = db.Prepare("UPDATE cps SET value = ? WHERE id = ?");
    int64_t round = 0;
    for (auto _ : state) {
        store::Transaction tx(db);
        WriteRowsBareSql(st, rows, round++);
        tx.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_WriteSet50BareSql)->Unit(benchmark::kMicrosecond);

void BM_ReadSet50(benchmark::State& state) {
    for (auto _ : state) Net().params->ReadFromLns();
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_ReadSet50)->Unit(benchmark::kMicrosecond);

// The same read as the set: one transaction that is given up, one select per property.
void BM_ReadSet50BareSql(benchmark::State& state) {
    auto& db = *Net().network->Db()->Sql().FileDatabase();  // the same file, bare
    const auto rows = Net().Rows(0);
    auto st = db.Prepare("SELECT value FROM cps WHERE id = ?");
    for (auto _ : state) {
        store::Transaction tx(db);
        for (const auto row : rows) {
            st.Reset();
            st.Bind(1, row);
            st.Step();
            benchmark::DoNotOptimize(st.Blob(0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_ReadSet50BareSql)->Unit(benchmark::kMicrosecond);

// One transaction per target, as the copy command writes them.
void BM_CopySet(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        for (size_t t = 0; t < n; ++t) {
            benchmark::DoNotOptimize(Net().params->WriteToLnsLmo(Net().targets[t], *Net().ini, kSection));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n) * kProperties);
}
BENCHMARK(BM_CopySet)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CopySetBareSql(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    auto& db = *Net().network->Db()->Sql().FileDatabase();  // the same file, bare
    std::vector<std::vector<int64_t>> targets;
    for (size_t t = 1; t <= n; ++t) targets.push_back(Net().Rows(static_cast<int>(t)));
    auto st = db.Prepare("UPDATE cps SET value = ? WHERE id = ?");
    int64_t round = 0;
    for (auto _ : state) {
        for (const auto& rows : targets) {
            store::Transaction tx(db);
            WriteRowsBareSql(st, rows, round);
            tx.Commit();
        }
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n) * kProperties);
}
BENCHMARK(BM_CopySetBareSql)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
