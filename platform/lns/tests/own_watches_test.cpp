// What a program sets to watch a variable (format, poll interval, report by exception,
// monitoring option, tag) is its own: it serves that program's watch, no other program meets
// it, nothing of it is written to the network, and a database of an older layout forgets what
// programs left there.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/lns/tests/network_fixture.h"
#include "platform/runtime/clock.h"

namespace {

using lns_testing::InChild;
using lns_testing::NetworkTest;

// The settings every variable's row holds.
std::string StoredSettings(lns::NetworkDb& db) {
    auto st = db.Sql().Prepare(
        "SELECT id, format, poll, tag, monitor_option, rbe FROM nvs ORDER BY id");
    std::string rows;
    while (st.Step()) {
        rows += std::to_string(st.Int(0)) + " " + st.Text(1) + " poll " + std::to_string(st.Int(2)) +
                " tag " + std::to_string(st.Int(3)) + " option " + std::to_string(st.Int(4)) +
                " rbe " + std::to_string(st.Int(5)) + "\n";
    }
    return rows;
}

// What a variable answers about its watch.
std::string WatchOf(const lns::NetworkVariable& nv) {
    return nv.FormatSpec() + " tag " + std::to_string(nv.MonitorTag()) + " poll " +
           std::to_string(nv.PollInterval()) + (nv.MonitoringOption() ? " option" : "") +
           (nv.ReportByException() ? " rbe" : "");
}

// A variable of the Lamp object as a program that opens the network anew sees it.
std::shared_ptr<lns::NetworkVariable> FreshLampNv(const std::string& name) {
    auto fresh = lns_testing::OpenServer();
    fresh->Open();
    return fresh->Networks()->Item("Net")->Systems()->Item(1)->Subsystems()->Item("Site")
        ->Subsystems()->Item("Hall")->AppDevices()->Item("Lamp1")->Interface()->LonMarkObjects()
        ->Item("Lamp")->NetworkVariables()->Item(name);
}

void Watch(lns::NetworkVariable& nv, const std::string& format, int32_t tag) {
    nv.ChangeBracket(true);
    nv.SetFormatSpec(format);
    nv.SetPollInterval(10);
    nv.SetReportByException(false);
    nv.SetMonitoringOption(true);
    nv.SetMonitorTag(tag);
    nv.ChangeBracket(false);
}

class OwnWatchTest : public NetworkTest {
  protected:
    void SetUp() override {
        NetworkTest::SetUp();
        runtime::SetClock(clock);
    }
    void TearDown() override {
        runtime::SetClock(nullptr);
        NetworkTest::TearDown();
    }

    std::shared_ptr<runtime::ManualClock> clock = std::make_shared<runtime::ManualClock>();
};

// Every handle of the watching program sees its settings; another program sees the variable's
// stored ones, reads and writes in its stored format, and its write reaches the watch.
TEST_P(OwnWatchTest, AWatchServesItsProgramAndChangesNothingAnotherReadsOrWrites) {
    const std::string stored = StoredSettings(*network->Db());
    Watch(*LampNv("nviSwitch"), "RAW", 5001);
    EXPECT_EQ(WatchOf(*LampNv("nviSwitch")), "RAW tag 5001 poll 10 option");
    EXPECT_EQ(LampNv("nviSwitch")->Value(), "100\t1");
    EXPECT_EQ(InChild([] {
                  auto theirs = FreshLampNv("nviSwitch");
                  if (WatchOf(*theirs) != "TYPED tag 0 poll 0 rbe") return 1;
                  if (theirs->Value() != "50.0 1") return 2;
                  theirs->SetValue("25.0 1");
                  return 0;
              }),
              0);
    EXPECT_EQ(LampNv("nviSwitch")->Value(), "50\t1");
    std::vector<std::string> seen;
    server->AddMonitorListener([&](int32_t tag, const std::string& value, const lns::LnsObjectRef&) {
        seen.push_back(std::to_string(tag) + " " + value);
    });
    clock->Advance(std::chrono::seconds(1));
    server->PollMonitoring();
    EXPECT_EQ(seen, std::vector<std::string>{"5001 50\t1"});
    EXPECT_EQ(StoredSettings(*network->Db()), stored);
}

// A program killed while watching leaves nothing behind: the next program starts from the
// stored settings, and the dead program's tag raises nothing in anyone else's poll.
TEST_P(OwnWatchTest, NothingOfAWatchOutlivesItsProgram) {
    const std::string stored = StoredSettings(*network->Db());
    int events = 0;
    server->AddMonitorListener(
        [&](int32_t, const std::string&, const lns::LnsObjectRef&) { ++events; });
    // The child ends without closing anything, as a killed program does.
    ASSERT_EQ(InChild([] {
                  auto nv = FreshLampNv("nvoLevel");
                  Watch(*nv, "HEX", 6000);
                  nv->SetRawValue("0\t9");
                  return WatchOf(*nv) == "HEX tag 6000 poll 10 option" ? 0 : 1;
              }),
              0);
    EXPECT_EQ(WatchOf(*FreshLampNv("nvoLevel")), "UNSIGNED tag 0 poll 0 rbe");
    EXPECT_EQ(WatchOf(*LampNv("nvoLevel")), "UNSIGNED tag 0 poll 0 rbe");
    LampNv("nvoLevel")->SetValue("10");
    clock->Advance(std::chrono::seconds(1));
    EXPECT_EQ(server->PollMonitoring(), 0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(StoredSettings(*network->Db()), stored);
}

// A network of the layout that kept watches in the variables' rows may hold the settings of
// programs long ended. Opened, it is brought up to date: tags, poll intervals, monitoring
// options and report by exception go back to their defaults, and a device's variable takes
// its template's format again, as its description made it.
TEST_P(OwnWatchTest, ANetworkOfTheOlderLayoutForgetsTheWatchesOfProgramsLongEnded) {
    const std::string stored = StoredSettings(*network->Db());
    {
        auto& sql = network->Db()->Sql();
        sql.Exec("UPDATE nvs SET tag = 9, poll = 30, monitor_option = 1, rbe = 0");
        sql.Exec("UPDATE nvs SET format = 'RAW' WHERE owner_class = 7");
        sql.SetLayoutVersion(2);
    }
    ASSERT_NE(StoredSettings(*network->Db()), stored);
    auto fresh = lns_testing::OpenServer();
    fresh->Open();
    auto db = fresh->Networks()->Item("Net")->Db();
    EXPECT_EQ(db->Sql().LayoutVersion(), 3);
    EXPECT_EQ(StoredSettings(*db), stored);
}

INSTANTIATE_TEST_SUITE_P(Backends, OwnWatchTest,
                         testing::Values(lns_testing::Backend::File, lns_testing::Backend::Server),
                         lns_testing::BackendName);

}  // namespace
