/*
 * Tests that a monitor pump brings a monitored variable's change, written by another process, to
 * the server's monitor listeners through the event loop. The fixture installs a manual clock,
 * records each tag and value a listener receives, and sets nvoLevel to be polled under tag 7001.
 * Each test advances the clock in 50 ms steps and pumps events after every step. TearDown resets
 * the event loop and the global clock.
 */
#include "platform/lns/ui/monitor_pump.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/forms/event_loop.h"
#include "platform/lns/tests/network_fixture.h"
#include "platform/runtime/clock.h"

namespace {

using namespace std::chrono_literals;

class MonitorPumpTest : public lns_testing::NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        clock = std::make_shared<runtime::ManualClock>();
        runtime::SetClock(clock);
        server->AddMonitorListener(
            [this](int32_t tag, const std::string& value, const lns::LnsObjectRef&) {
                seen.emplace_back(tag, value);
            });
        auto nv = LampNv("nvoLevel");
        nv->ChangeBracket(true);
        nv->SetPollInterval(5);  // half a second
        nv->SetReportByException(true);
        nv->SetMonitorTag(7001);
        nv->ChangeBracket(false);
    }
    void TearDown() override {
        forms::ResetEventLoop();
        runtime::SetClock(nullptr);
    }

    // What the event loop delivers while the clock moves on by `span`, in steps of 50 ms.
    void RunLoopFor(std::chrono::milliseconds span) {
        // The span is rounded up to whole steps: 600ms gives 12 steps, and 620ms would give 13.
        for (auto left = span; left > 0ms; left -= 50ms) {
            clock->Advance(50ms);
            forms::DoEvents();
        }
    }

    static void WriteElsewhere(const std::string& raw) {
        // The write goes through a second server opened in a child process, so the pump can see it
        // only by polling the network. The lambda's 0 is the status the assertion expects.
        ASSERT_EQ(lns_testing::InChild([&] {
                      auto other = lns_testing::OpenServer();
                      other->Open();
                      other->Networks()->Item("Net")->Systems()->Item(1)->Subsystems()
                          ->Item("Site")->Subsystems()->Item("Hall")->AppDevices()->Item("Lamp1")
                          ->Interface()->LonMarkObjects()->Item("Lamp")->NetworkVariables()
                          ->Item("nvoLevel")->SetRawValue(raw);
                      return 0;
                  }),
                  0);
    }

    std::shared_ptr<runtime::ManualClock> clock;
    std::vector<std::pair<int32_t, std::string>> seen;
};

TEST_P(MonitorPumpTest, AChangeInAnotherProcessArrivesThroughTheEventLoopWithinThePollInterval) {
    lns::MonitorPump pump(server);
    RunLoopFor(600ms);
    const size_t before = seen.size();  // the first poll may report the starting value

    WriteElsewhere("1\t44");
    RunLoopFor(600ms);
    ASSERT_EQ(seen.size(), before + 1);
    // The raw bytes 1 and 44 read as 1*256+44 = 300.
    EXPECT_EQ(seen.back(), std::make_pair(7001, std::string("300")));

    RunLoopFor(2s);  // unchanged: nothing more
    EXPECT_EQ(seen.size(), before + 1);
}

TEST_P(MonitorPumpTest, NothingArrivesOnceThePumpIsGone) {
    {
        lns::MonitorPump pump(server);
        RunLoopFor(600ms);
    }
    const size_t before = seen.size();
    WriteElsewhere("0\t9");
    RunLoopFor(2s);
    EXPECT_EQ(seen.size(), before);
    // -1 means no timer is pending, so the destroyed pump left no timer behind.
    EXPECT_EQ(forms::NextTimerDueMs(), -1);
}

INSTANTIATE_TEST_SUITE_P(Backends, MonitorPumpTest,
                         testing::Values(lns_testing::Backend::File, lns_testing::Backend::Server),
                         lns_testing::BackendName);

}  // namespace
