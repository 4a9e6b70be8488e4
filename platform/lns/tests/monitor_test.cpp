/*
 * Tests variable monitoring under both backends. A variable is put into monitoring inside its
 * change bracket, and a manual clock stands in for time, so each PollMonitoring call delivers only
 * what is due by the time the test has advanced the clock. The fixture's listener records every
 * value event in seen and every failed poll in failed. Writes by another program run in a forked
 * child that opens its own server, which shows how a monitoring program sees changes it did not
 * make. PollMonitoring returns the number of events and failed polls it raised.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/lns/tests/network_fixture.h"
#include "platform/runtime/clock.h"

namespace {

using lns_testing::InChild;
using lns_testing::NetworkTest;
using namespace std::chrono_literals;

// One delivery to the fixture's listener: value is left empty for failed polls.
struct Seen {
    int32_t tag;
    std::string value;
    // Empty when the object delivered is not a NetworkVariable, because the dynamic cast yields
    // null.
    std::string name;
};

class MonitorTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        // The manual clock is installed before any variable is monitored, so due times count only
        // from Advance calls.
        clock = std::make_shared<runtime::ManualClock>();
        runtime::SetClock(clock);
        // The first callback receives value events and the second receives polls that failed, each
        // with the tag set by Monitor.
        server->AddMonitorListener(
            [this](int32_t tag, const std::string& value, const lns::LnsObjectRef& object) {
                auto nv = std::dynamic_pointer_cast<lns::NetworkVariable>(object);
                seen.push_back({tag, value, nv ? nv->Name() : ""});
            },
            [this](int32_t tag, const lns::LnsObjectRef& object) {
                auto nv = std::dynamic_pointer_cast<lns::NetworkVariable>(object);
                failed.push_back({tag, "", nv ? nv->Name() : ""});
            });
    }
    void TearDown() override {
        // The global clock is reset before the base fixture closes the network, so no later test
        // inherits this test's manual clock.
        runtime::SetClock(nullptr);
        NetworkTest::TearDown();
    }

    // Monitors a variable the way the host does: inside the change bracket.
    void Monitor(const std::shared_ptr<lns::NetworkVariable>& nv, int32_t tag, int32_t poll) {
        // The settings take effect only once the bracket closes, as
        // SettingsInsideTheBracketAreStoredWhenItCloses shows for the stored tag.
        nv->ChangeBracket(true);
        // The interval is in tenths of a second: 10 is one second and 5 is 500 ms, as the tests
        // below show; 0 means changes are watched but never polled.
        nv->SetPollInterval(poll);
        nv->SetReportByException(true);
        nv->SetMonitorTag(tag);
        nv->ChangeBracket(false);
    }

    // A variable of the lamp as another program opens it; runs in a child process.
    static std::shared_ptr<lns::NetworkVariable> NvElsewhere(const std::string& nv_name) {
        // OpenServer picks the file or the database server of the running test, so the child
        // reaches the same network through a connection of its own.
        auto other = lns_testing::OpenServer();
        other->Open();
        auto lamp = other->Networks()->Item("Net")->Systems()->Item(1)->Subsystems()->Item("Site")
                        ->Subsystems()->Item("Hall")->AppDevices()->Item("Lamp1")->Interface()
                        ->LonMarkObjects()->Item("Lamp");
        return lamp->NetworkVariables()->Item(nv_name);
    }

    // Writes a variable's raw value from another process.
    static void WriteElsewhere(const std::string& nv_name, const std::string& raw) {
        // InChild returns the child's exit status, which is 99 when the write throws, so any
        // failure in the other process fails the assertion here.
        ASSERT_EQ(InChild([&] {
                      NvElsewhere(nv_name)->SetRawValue(raw);
                      return 0;
                  }),
                  0);
    }

    std::shared_ptr<runtime::ManualClock> clock;
    std::vector<Seen> seen;
    std::vector<Seen> failed;  // polls the device did not answer
};

TEST_P(MonitorTest, AChangeInAnotherProcessRaisesTheEventWithinThePollInterval) {
    // The first PrepareMonitoring call with 0 succeeds, and the test expects a second call with 1
    // to be refused with BadValue.
    system->PrepareMonitoring(0);
    EXPECT_EQ(lns_testing::ErrorOf([&] { system->PrepareMonitoring(1); }), lns::err::BadValue);
    auto nv = LampNv("nvoLevel");
    Monitor(nv, 5001, 10);  // one second
    EXPECT_EQ(server->PollMonitoring(), 0);

    // The change comes from another process, so only a poll of the device can find it; nothing
    // reports it directly to this server.
    WriteElsewhere("nvoLevel", "1\t44");
    clock->Advance(500ms);
    // Only 500 ms of the one-second interval have passed, so nothing is due yet.
    EXPECT_EQ(server->PollMonitoring(), 0);  // not yet due
    clock->Advance(500ms);
    EXPECT_EQ(server->PollMonitoring(), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].tag, 5001);
    // The event carries the value formatted by the variable's format spec, not the raw text that
    // was written.
    EXPECT_EQ(seen[0].value, "300");
    EXPECT_EQ(seen[0].name, "nvoLevel");

    // Nothing new: nothing more.
    clock->Advance(5s);
    // With report by exception on, a poll that finds the same value raises nothing, even after
    // five more intervals.
    EXPECT_EQ(server->PollMonitoring(), 0);
}

// A change made by another program between taking a variable into monitoring and the first poll
// is reported: the starting point is the value when monitoring began.
TEST_P(MonitorTest, AChangeBeforeTheFirstPollIsNotLost) {
    // Interval 0: the change made after monitoring began must still be found against the value
    // recorded when it began.
    Monitor(LampNv("nvoLevel"), 5001, 0);
    WriteElsewhere("nvoLevel", "1\t44");
    clock->Advance(100ms);
    server->PollMonitoring();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].tag, 5001);
    EXPECT_EQ(seen[0].value, "300");
    clock->Advance(1s);
    EXPECT_EQ(server->PollMonitoring(), 0);
}

TEST_P(MonitorTest, TagZeroRaisesNothing) {
    auto nv = LampNv("nvoLevel");
    // Tag 0 leaves the variable unmonitored, so the foreign write raises nothing.
    Monitor(nv, 0, 0);
    WriteElsewhere("nvoLevel", "0\t9");
    clock->Advance(1s);
    EXPECT_EQ(server->PollMonitoring(), 0);

    // Switched off again after being on: silent too.
    Monitor(nv, 5000, 0);
    // Setting the tag back to 0 must end the monitoring that tag 5000 started, even for a write
    // made through this server.
    Monitor(nv, 0, 0);
    nv->SetRawValue("0\t10");
    clock->Advance(1s);
    EXPECT_EQ(server->PollMonitoring(), 0);
    EXPECT_TRUE(seen.empty());
}

TEST_P(MonitorTest, EventsCarryTheVariablesFormatAndEachTag) {
    auto level = LampNv("nvoLevel");
    auto sw = LampNv("nviSwitch");
    Monitor(level, 5000, 0);
    Monitor(sw, 5001, 0);
    // Only nviSwitch switches to RAW, so its event repeats the raw text "50\t1" while nvoLevel's
    // event carries its formatted "7".
    sw->SetFormatSpec("RAW");
    level->SetRawValue("0\t7");
    sw->SetRawValue("50\t1");
    EXPECT_EQ(server->PollMonitoring(), 2);
    ASSERT_EQ(seen.size(), 2u);
    // Events may come in either order, so they are matched by tag.
    std::map<int32_t, std::string> by_tag{{seen[0].tag, seen[0].value}, {seen[1].tag, seen[1].value}};
    EXPECT_EQ(by_tag[5000], "7");
    EXPECT_EQ(by_tag[5001], "50\t1");
}

TEST_P(MonitorTest, SettingsInsideTheBracketAreStoredWhenItCloses) {
    auto nv = LampNv("nvoLevel");
    nv->ChangeBracket(true);
    nv->SetMonitorTag(5003);
    nv->SetMonitoringOption(true);
    EXPECT_EQ(nv->MonitorTag(), 5003);
    // A handle fetched anew still sees the stored tag 0 while the bracket is open.
    EXPECT_EQ(LampNv("nvoLevel")->MonitorTag(), 0);
    nv->ChangeBracket(false);
    EXPECT_EQ(LampNv("nvoLevel")->MonitorTag(), 5003);
    EXPECT_TRUE(LampNv("nvoLevel")->MonitoringOption());
}

TEST_P(MonitorTest, WithoutReportByExceptionTheValueComesEveryInterval) {
    auto nv = LampNv("nvoLevel");
    // Interval 5 is 500 ms, and report by exception is turned off after Monitor has turned it on.
    Monitor(nv, 5000, 5);
    nv->SetReportByException(false);
    clock->Advance(500ms);
    EXPECT_EQ(server->PollMonitoring(), 1);
    clock->Advance(200ms);
    // At 700 ms only 200 ms have passed since the last delivery, so nothing is due; at 1000 ms the
    // second delivery comes although the value has not changed.
    EXPECT_EQ(server->PollMonitoring(), 0);
    clock->Advance(300ms);
    EXPECT_EQ(server->PollMonitoring(), 1);
}

TEST_P(MonitorTest, ASilentDeviceDeliversNothingUntilItAnswersAgain) {
    auto nv = LampNv("nvoLevel");
    Monitor(nv, 5000, 0);
    nv->SetRawValue("0\t8");
    lns::SetAnswering(*Device("Site.Hall", "Lamp1"), false);
    // Interval 0 means no poll fails, so silence simply holds the change back; it arrives once the
    // device answers again.
    EXPECT_EQ(server->PollMonitoring(), 0);
    lns::SetAnswering(*Device("Site.Hall", "Lamp1"), true);
    EXPECT_EQ(server->PollMonitoring(), 1);
}

// A poll reads the variable: a silent device fails it at every interval, and its first answer
// brings the value back although it did not change. A variable watched for its changes only is
// not read, so its device's silence raises nothing.
TEST_P(MonitorTest, APollOfASilentDeviceFailsUntilItAnswersAgain) {
    auto polled = LampNv("nvoLevel");
    auto watched = LampNv("nviSwitch");
    Monitor(polled, 5000, 10);
    Monitor(watched, 5001, 0);
    polled->SetRawValue("0\t8");
    clock->Advance(1s);
    // The first read after one second finds the changed value "8" and reports it.
    EXPECT_EQ(server->PollMonitoring(), 1);
    ASSERT_EQ(seen.size(), 1u);
    seen.clear();

    lns::SetAnswering(*Device("Site.Hall", "Lamp1"), false);
    clock->Advance(500ms);
    EXPECT_EQ(server->PollMonitoring(), 0) << "not yet due";
    clock->Advance(500ms);
    // The failed poll counts in PollMonitoring's result although it adds nothing to seen.
    EXPECT_EQ(server->PollMonitoring(), 1);
    clock->Advance(1s);
    EXPECT_EQ(server->PollMonitoring(), 1);
    // Two intervals passed while the device was silent, and each adds one failure for nvoLevel;
    // nviSwitch, with interval 0, adds none.
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].tag, 5000);
    EXPECT_EQ(failed[0].name, "nvoLevel");
    EXPECT_TRUE(seen.empty());

    lns::SetAnswering(*Device("Site.Hall", "Lamp1"), true);
    clock->Advance(1s);
    EXPECT_EQ(server->PollMonitoring(), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].tag, 5000);
    // The first answer after silence reports "8" although it equals the value reported before the
    // silence.
    EXPECT_EQ(seen[0].value, "8");
    // Back to reporting changes only.
    clock->Advance(1s);
    EXPECT_EQ(server->PollMonitoring(), 0);
    EXPECT_EQ(failed.size(), 2u);
}

// A read the device refuses fails the poll of that variable alone, as silence fails them all;
// once cleared, the value comes back.
TEST_P(MonitorTest, APollOfARefusedVariableFailsUntilTheFaultIsCleared) {
    auto refused = LampNv("nvoLevel");
    auto other = LampNv("nviSwitch");
    Monitor(refused, 5000, 10);
    Monitor(other, 5001, 10);
    clock->Advance(1s);
    server->PollMonitoring();
    seen.clear();

    auto lamp = Device("Site.Hall", "Lamp1");
    // The fault names the variable in other letter case and still hits nvoLevel, while nviSwitch
    // keeps answering.
    lns::InjectFault(*lamp, {lns::FaultKind::NvRead, "NVOLEVEL"});
    clock->Advance(1s);
    server->PollMonitoring();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].name, "nvoLevel");

    lns::ClearFaults(*lamp);
    clock->Advance(1s);
    server->PollMonitoring();
    // No new failure after the fault is cleared, and nvoLevel's value is delivered again.
    EXPECT_EQ(failed.size(), 1u);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].name, "nvoLevel");
}

TEST_P(MonitorTest, AListenerMayRemoveItselfDuringAnEvent) {
    int calls = 0;
    int id = 0;
    // id is captured by reference, so the lambda reads the id returned by AddMonitorListener when
    // it runs.
    id = server->AddMonitorListener([&](int32_t, const std::string&, const lns::LnsObjectRef&) {
        ++calls;
        server->RemoveMonitorListener(id);
    });
    auto nv = LampNv("nvoLevel");
    Monitor(nv, 5000, 0);
    nv->SetRawValue("0\t1");
    server->PollMonitoring();
    nv->SetRawValue("0\t2");
    server->PollMonitoring();
    // The removed listener ran once, for the first event; the fixture's listener, added earlier,
    // received both events.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.size(), 2u);
}

// Every test runs twice: once with the network in a file and once on a database server.
INSTANTIATE_TEST_SUITE_P(Backends, MonitorTest,
                         testing::Values(lns_testing::Backend::File, lns_testing::Backend::Server),
                         lns_testing::BackendName);

}  // namespace
