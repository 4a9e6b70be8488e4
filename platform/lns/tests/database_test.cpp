// The network database file: its layout and the bringing up to date of files made by the
// previous layout, the indexes every listing needs, reads of a set from one snapshot, the
// property write and its device checks, and the files and locks that must be refused.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "network_fixture.h"
#include "platform/lns/network_db.h"
#include "platform/store/store.h"
#include "platform/store/tests/store_test_support.h"
#include "platform/testing/error_of.h"

namespace {

using NetworkTest = lns_testing::FileNetworkTest;
using testing_support::ErrorOf;

using store_testing::FileBytes;
using store_testing::ShortBusyTimeout;

int64_t Layout(const std::filesystem::path& file) {
    store::Database db(file);
    auto st = db.Prepare("PRAGMA user_version");
    return st.Step() ? st.Int(0) : -1;
}

std::set<std::string> Indexes(const std::filesystem::path& file) {
    store::Database db(file);
    auto st = db.Prepare("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
    std::set<std::string> names;
    while (st.Step()) names.insert(st.Text(0));
    return names;
}

// A network written by the previous version of the programs (no layout number, no indexes but
// the owner ones), made from small.lnsnet and placed in the server's folder as "Old".
class OldNetwork : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("TORVA_HOME", home.path().c_str(), 1);
        server = lns::ObjectServer::Create();
        server->Open();
        file = store::TorvaHome() / "lns" / "Old.network";
        std::filesystem::copy_file(testing_support::SourceDir() / "data" / "layout1.network", file);
    }

    testing_support::TempDir home;
    std::shared_ptr<lns::ObjectServer> server;
    std::filesystem::path file;
};

TEST_F(OldNetwork, IsBroughtUpToDateWhenOpenedAndKeepsItsContent) {
    ASSERT_EQ(Layout(file), 0);
    auto network = server->Networks()->Item("Old");
    auto lamp1 = network->Systems()
                     ->Item(1)
                     ->Subsystems()
                     ->Item("Site")
                     ->Subsystems()
                     ->Item("Hall")
                     ->AppDevices()
                     ->Item("Lamp1");
    auto levels =
        lamp1->Interface()->LonMarkObjects()->Item("Lamp")->ConfigProperties()->Item("Levels");
    EXPECT_EQ(levels->Value(), "12\t200\t7");
    levels->SetValue("1\t2\t3");
    EXPECT_EQ(levels->Value(), "1\t2\t3");
    network.reset();
    EXPECT_EQ(Layout(file), 3);
    const auto indexes = Indexes(file);
    for (const char* wanted :
         {"cps_by_owner", "cps_by_lmo", "cps_by_nv", "nvs_by_owner", "nvs_by_lmo", "lmos_by_owner",
          "faults_by_device", "device_subsystems_by_subsystem", "devices_by_name"}) {
        EXPECT_TRUE(indexes.count(wanted)) << wanted;
    }
    for (const char* replaced : {"cps_owner", "nvs_owner", "lmos_owner", "faults_device"}) {
        EXPECT_FALSE(indexes.count(replaced)) << replaced;
    }
    // Opened again: nothing left to do, and the same content.
    auto again = server->Networks()->Item("Old");
    EXPECT_EQ(again->Systems()->Item(1)->Subsystems()->Item("Site")->AppDevices()->Count(), 1);
}

TEST_F(OldNetwork, ThatCannotBeBroughtUpToDateForALockIsRefusedAndLeftAsItWas) {
    ShortBusyTimeout timeout;
    store::Database holder(file);
    {
        store::Transaction held(holder);
        const std::string before = FileBytes(file);
        try {
            server->Networks()->Item("Old");
            ADD_FAILURE() << "opened";
        } catch (const runtime::AutomationError& e) {
            EXPECT_EQ(e.Number, lns::err::NotOpen);
            EXPECT_NE(e.Description.find("busy in another program"), std::string::npos)
                << e.Description;
            EXPECT_NE(e.Description.find("nothing was changed"), std::string::npos)
                << e.Description;
            EXPECT_NE(e.Detail.find("locked by another program"), std::string::npos) << e.Detail;
        }
        EXPECT_EQ(FileBytes(file), before);
    }
    EXPECT_EQ(Layout(file), 0);
    EXPECT_EQ(Indexes(file).count("cps_by_lmo"), 0u);
}

// A network made all at once is written in the current layout before it takes its place,
// whether it is new or replaces a network of the previous layout.
TEST_F(OldNetwork, NetworksMadeAnewOrInItsPlaceHaveTheCurrentLayout) {
    for (const char* name : {"Fresh", "Old"}) {
        SCOPED_TRACE(name);
        int64_t layout_while_made = -1;
        auto db = server->MakeNetworkDb(name, std::string(name) == "Old", [&](lns::NetworkDb& made) {
            layout_while_made = made.Sql().LayoutVersion();
        });
        EXPECT_EQ(layout_while_made, 3);
        const auto made_file = db->File();
        db.reset();
        server->ForgetNetworkDb(name);
        EXPECT_EQ(Layout(made_file), 3);
        const auto indexes = Indexes(made_file);
        EXPECT_TRUE(indexes.count("cps_by_lmo"));
        EXPECT_FALSE(indexes.count("cps_owner"));
    }
    EXPECT_EQ(Layout(file), 3) << "the file of the previous layout was replaced";
}

TEST_F(NetworkTest, ANetworkOfALaterLayoutIsRefusedAndLeftAsItWas) {
    const auto file = network->Db()->File();
    network.reset();
    system.reset();
    server = lns::ObjectServer::Create();
    server->Open();
    {
        store::Database db(file);
        db.Exec("PRAGMA user_version = 9");
    }
    const std::string before = FileBytes(file);
    testing_support::ExpectErrorMentioning(
        lns::err::NotOpen, [&] { server->Networks()->Item("Net"); }, "layout 9");
    EXPECT_EQ(FileBytes(file), before);
    EXPECT_EQ(Layout(file), 9);
}

TEST(NetworkFiles, AFileThatIsNotADatabaseIsRefusedAndLeftAsItWas) {
    testing_support::TempDir home;
    setenv("TORVA_HOME", home.path().c_str(), 1);
    auto server = lns::ObjectServer::Create();
    server->Open();
    const auto file = store::TorvaHome() / "lns" / "Junk.network";
    const std::string junk(6000, 'j');
    std::ofstream(file, std::ios::binary) << junk;
    try {
        server->Networks()->Item("Junk");
        FAIL() << "opened";
    } catch (const runtime::AutomationError& e) {
        EXPECT_NE(e.Description.find("is not a database"), std::string::npos) << e.Description;
    }
    EXPECT_EQ(FileBytes(file), junk);
}

TEST_F(NetworkTest, AWriteBlockedLongerThanTheBusyTimeoutGivesAClearErrorAndChangesNothing) {
    ShortBusyTimeout timeout;
    // A connection opened under the short timeout, as another program's write waits on ours.
    auto blocked = lns::ObjectServer::Create();
    blocked->Open();
    auto levels = blocked->Networks()
                      ->Item("Net")
                      ->Systems()
                      ->Item(1)
                      ->Subsystems()
                      ->Item("Site")
                      ->Subsystems()
                      ->Item("Hall")
                      ->AppDevices()
                      ->Item("Lamp1")
                      ->Interface()
                      ->LonMarkObjects()
                      ->Item("Lamp")
                      ->ConfigProperties()
                      ->Item("Levels");
    store::Database holder(network->Db()->File());
    {
        store::Transaction held(holder);
        testing_support::ExpectErrorMentioning(
            store::kStoreError, [&] { levels->SetValue("1\t2\t3"); },
            "The network \"Net\" is busy in another program");
    }
    EXPECT_EQ(levels->Value(), "12\t200\t7");
}

// A network of `devices` devices of one template with properties and variables at every level.
std::string SizedNetwork(int devices) {
    std::string text =
        "subsystem S\nsubsystem S.Inner\n"
        "template T program=9000000000000001\n"
        "  device-cp Version size=1 dim=2 format=RAW value=1,5\n"
        "  device-nv nvoStatus type=7 length=1\n"
        "  object O index=0\n"
        "    cp A size=2 value=0,1\n    cp B size=1 value=2\n    cp C size=1 dim=3 format=RAW\n"
        "    nv nvoLevel type=10 length=2 value=0,5\n"
        "      nv-cp nciType size=2 value=0,3\n";
    // S.Inner holds the first four devices whatever the size; S holds the others.
    for (int d = 0; d < devices; ++d) {
        text += "device D" + std::to_string(d) +
                " template=T subsystem=" + (d < 4 ? "S.Inner" : "S") + "\n";
    }
    return text;
}

// Engine steps of everything the connection ran since the last call.
int64_t EngineSteps(lns::Network& network) {
    sqlite3* db = network.Db()->Sql().FileDatabase()->handle();
    int64_t steps = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st)) {
        steps += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 1);
    }
    return steps;
}

// Every listing and look-up the object layer makes for one device, from finding it by name or
// position to the properties of its variables, and a property write with its checks.
void UseOneDevice(lns::Network& network, const std::string& last_device) {
    auto system = network.Systems()->Item(1);
    auto outer = system->Subsystems()->Item("S");
    auto inner = outer->Subsystems()->Item(1);
    // By name among a growing number of devices (the last of them), by position among a fixed
    // number.
    EXPECT_EQ(outer->AppDevices()->Item(last_device)->Name(), last_device);
    auto device = inner->AppDevices()->Item("d2");
    EXPECT_EQ(inner->AppDevices()->Item(3)->Name(), "D2");
    EXPECT_EQ(device->Subsystems()->Item(1)->Name(), "Inner");
    EXPECT_TRUE(device->Parent() != nullptr);
    EXPECT_EQ(device->DeviceTemplate()->Name(), "T");
    auto iface = device->Interface();
    EXPECT_EQ(iface->ConfigProperties()->All().size(), 1u);
    EXPECT_EQ(iface->NetworkVariables()->All().size(), 2u);
    auto object = iface->LonMarkObjects()->Item("o");
    EXPECT_EQ(object->Parent()->ClassId(), lns::class_id::LonMarkObjects);
    auto cps = object->ConfigProperties()->All();
    ASSERT_EQ(cps.size(), 3u);
    EXPECT_EQ(cps[0]->Parent()->ClassId(), lns::class_id::ConfigProperties);
    EXPECT_EQ(object->ConfigProperties()->Item("c")->ElementValue(1), "0");
    auto nv = object->NetworkVariables()->Item(1);
    EXPECT_EQ(nv->Value(), "5");
    EXPECT_EQ(nv->ConfigProperties()->Item("nciType")->Value(), "3");
    EXPECT_TRUE(lns::Faults(*device).empty());
    EXPECT_TRUE(lns::IsAnswering(*device));
    object->ConfigProperties()->Item("A")->SetValue("7");
    system->StartTransaction();
    object->ConfigProperties()->Item("B")->SetValue("8");
    system->CommitTransaction();
}

// A listing costs what the listed object holds, never what the network holds, and finding a
// member by name costs the same however many the collection holds: the engine does the same
// steps for one device of a network of 8 and of 60 devices.
TEST(NetworkSize, WorkOnOneDeviceCostsTheSameInASmallAndALargeNetwork) {
    testing_support::TempDir home;
    setenv("TORVA_HOME", home.path().c_str(), 1);
    auto server = lns::ObjectServer::Create();
    server->Open();
    std::vector<int64_t> steps;
    for (int devices : {8, 60}) {
        SCOPED_TRACE(devices);
        const std::string name = "N" + std::to_string(devices);
        lns::CreateNetwork(*server, name, lns::ParseDescription(SizedNetwork(devices)));
        auto network = server->Networks()->Item(name);
        const std::string last = "D" + std::to_string(devices - 1);
        UseOneDevice(*network, last);  // statements prepared, pages read
        EngineSteps(*network);
        UseOneDevice(*network, last);
        steps.push_back(EngineSteps(*network));
    }
    EXPECT_EQ(steps[0], steps[1]);
}

TEST_F(NetworkTest, AReadSetReadsOneSnapshotAndRefusesWrites) {
    auto levels = [&] { return LampCp("Levels"); };
    store::Database other(network->Db()->File());
    {
        lns::ReadSet read(*network->Db());
        auto cps = Lamp()->ConfigProperties()->All();
        EXPECT_EQ(cps[0]->Value(), "12\t200\t7");
        other.Exec("UPDATE cps SET value = x'010203' WHERE name = 'Levels'");
        EXPECT_EQ(cps[0]->Value(), "12\t200\t7") << "listed and read in one snapshot";
        EXPECT_EQ(levels()->Value(), "12\t200\t7") << "a fresh handle reads the same snapshot";
        EXPECT_EQ(ErrorOf([&] { cps[0]->SetValue("9\t9\t9"); }), lns::err::TransactionActive);
        EXPECT_EQ(ErrorOf([&] { lns::SetAnswering(*Device("Site.Hall", "Lamp1"), false); }),
                  lns::err::TransactionActive);
        EXPECT_EQ(cps[0]->Value(), "12\t200\t7");
    }
    EXPECT_EQ(levels()->Value(), "1\t2\t3");
    // Handles listed inside a set read afresh once it is over.
    std::vector<std::shared_ptr<lns::ConfigProperty>> kept;
    {
        lns::ReadSet read(*network->Db());
        kept = Lamp()->ConfigProperties()->All();
    }
    other.Exec("UPDATE cps SET value = x'040506' WHERE name = 'Levels'");
    EXPECT_EQ(kept[0]->Value(), "4\t5\t6");
    // A device that does not answer fails a listed value's read as it fails any other.
    lns::SetAnswering(*Device("Site.Hall", "Lamp1"), false);
    lns::ReadSet read(*network->Db());
    auto cps = Lamp()->ConfigProperties()->All();
    EXPECT_EQ(ErrorOf([&] { cps[0]->Value(); }), lns::err::NotAnswering);
    EXPECT_EQ(ErrorOf([&] { cps[1]->ElementValue(0); }), lns::err::NotAnswering);
}

// The device's checks inside one transaction, where their answers are kept between writes:
// every change of what they depend on, by this program or before the transaction by another,
// must still be seen by the next write.
TEST_F(NetworkTest, PropertyWritesInATransactionSeeEveryChangeOfTheirChecks) {
    auto lamp1 = Device("Site.Hall", "Lamp1");
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* cp;
        int32_t error;
    };
    const std::vector<Step> steps{
        {"writes go through", [] {}, "Levels", 0},
        {"a failure injected for one property",
         [&] {
             lns::InjectFault(*lamp1, {lns::FaultKind::CpWrite, "Table", 0});
         },
         "Table", lns::err::WriteRefused},
        {"the other properties still go through", [] {}, "Levels", 0},
        {"a failure of another kind changes nothing",
         [&] {
             lns::InjectFault(*lamp1, {lns::FaultKind::NvWrite, "", 0});
         },
         "Levels", 0},
        {"the device falls silent", [&] { lns::SetAnswering(*lamp1, false); }, "Levels",
         lns::err::NotAnswering},
        {"it answers again, the failures are cleared",
         [&] {
             lns::SetAnswering(*lamp1, true);
             lns::ClearFaults(*lamp1);
         },
         "Table", 0},
    };
    // The stored bytes, as this connection sees them inside its transaction.
    auto stored = [&](const char* cp) {
        auto st = network->Db()->Sql().Prepare("SELECT hex(value) FROM cps WHERE id = ?");
        st.Bind(1, LampCp(cp)->RowId());
        return st.Step() ? st.Text(0) : std::string();
    };
    system->StartTransaction();
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.what);
        const std::string before = stored(step.cp);
        step.change();
        const std::string value = std::to_string(10 + i) + "\t2\t3";
        EXPECT_EQ(ErrorOf([&] { LampCp(step.cp)->SetValue(value); }), step.error);
        if (step.error != 0) {
            EXPECT_EQ(stored(step.cp), before) << "a refused write changed it";
        } else {
            EXPECT_NE(stored(step.cp), before) << "the write was lost";
        }
    }
    system->CommitTransaction();

    // A failure injected by another program before the transaction began.
    store::Database other(network->Db()->File());
    other.Prepare("INSERT INTO faults(device_id, kind, object) VALUES(?, 'cp-write', 'levels')")
        .Bind(1, lamp1->RowId())
        .Run();
    system->StartTransaction();
    EXPECT_EQ(ErrorOf([&] { LampCp("Table")->SetValue("7\t8\t9"); }), 0);
    EXPECT_EQ(ErrorOf([&] { LampCp("Levels")->SetValue("7\t8\t9"); }), lns::err::WriteRefused);
    system->CommitTransaction();
    EXPECT_EQ(LampCp("Levels")->Value(), "13\t2\t3");
}

// The runs, since the last call, of the connection's statements that ask the faults table.
int64_t FaultLookups(lns::Network& network) {
    sqlite3* db = network.Db()->Sql().FileDatabase()->handle();
    int64_t runs = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st)) {
        const int64_t ran = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_RUN, 1);
        if (std::string_view(sqlite3_sql(st)).find("faults") != std::string_view::npos) runs += ran;
    }
    return runs;
}

// A plug-in reads dozens of properties of its device at start inside one read set, or inside a
// transaction: whether their reads may fail is asked once for the device and the set.
TEST_F(NetworkTest, PropertyReadsInASetAskForFailuresOncePerDevice) {
    auto reads = [&] {
        for (const auto& cp : Lamp()->ConfigProperties()->All()) cp->Value();
        LampCp("Levels")->Value();
        LampCp("Table")->ElementValue(1);
        Device("Site.Hall", "Lamp1")->Interface()->ConfigProperties()->Item("Version")->Value();
    };
    reads();
    FaultLookups(*network);
    {
        lns::ReadSet read(*network->Db());
        reads();
    }
    EXPECT_EQ(FaultLookups(*network), 1);
    system->StartTransaction();
    reads();
    system->CommitTransaction();
    EXPECT_EQ(FaultLookups(*network), 1);
}

}  // namespace

// Clients that start together on a server nobody has used yet all get the server's component
// applications: its own database is made by one of them while the others wait, not by each.
TEST(ServerStart, ClientsStartingTogetherOnAnEmptyServerAllSucceed) {
    testing_support::TempDir home;
    setenv("TORVA_HOME", home.path().c_str(), 1);
    lns_testing::TestServer database;
    const auto address = database.Address();
    constexpr int kClients = 4;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> clients;
    for (int i = 0; i < kClients; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(go[1]);
            int code = 3;
            try {
                auto server = lns::ObjectServer::CreateOnServer(address);
                server->Open();
                char start = 0;
                // Released together when the test closes its end of the pipe.
                code = read(go[0], &start, 1) == 0 && server->ComponentApps()->Count() == 0 ? 0 : 2;
            } catch (...) {
            }
            _exit(code);
        }
        clients.push_back(pid);
    }
    close(go[0]);
    close(go[1]);
    for (const pid_t pid : clients) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    auto server = lns::ObjectServer::CreateOnServer(address);
    server->Open();
    server->ComponentApps()->Add("Register", "X.Application", 3);
    EXPECT_EQ(server->ComponentApps()->Count(), 1);
}
