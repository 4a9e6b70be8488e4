/*
 * Exercises a collection of monitor points through the MonitorPointsTest fixture, which provides
 * points, the lamp devices, Nv lookups, the list of reported events and RunLoopFor to run timers.
 * Each test adds points that pair a name with a network variable and a monitoring type. It then
 * checks lookup by one-based position and by name regardless of case, activation and the tags it
 * leaves on variables, polling, and how a silent device is reported. Events are compared as
 * strings made of the kind, the point name and a value. Tests clear the list after steps whose
 * events they do not check, such as the first poll after activation.
 */
#include "framework/host/tests/monitor_fixture.h"

#include <algorithm>

#include "platform/testing/error_of.h"

namespace {

using monitor_testing::MonitorPointsTest;
using namespace std::chrono_literals;

using testing_support::ErrorOf;

TEST_F(MonitorPointsTest, PointsAreKeyedByNameAndTaggedByTheirCount) {
    auto level = points->AddMonitorPoint("Level", Nv(lamp1, "nvoLevel"), 0);
    auto none = points->AddMonitorPoint("Nothing", nullptr, 2);
    auto sw = points->AddMonitorPoint("Switch", Nv(lamp1, "nvoSwitch"), 2);
    EXPECT_EQ(points->Count(), 3);
    // Names are compared regardless of case, so "level" collides with "Level". The failed add
    // leaves the count at three.
    EXPECT_EQ(ErrorOf([&] { points->AddMonitorPoint("level", Nv(lamp1, "nvoCount"), 0); }),
              runtime::err::KeyAlreadyUsed);
    EXPECT_EQ(points->Count(), 3);
    // Positions are one-based in the order points were added: 2 is the point without a variable.
    // Both 0 and 4, one past the count of three, are out of range.
    EXPECT_EQ(points->GetMonitorPoint(2), none);
    EXPECT_EQ(points->GetMonitorPointByName("SWITCH"), sw);
    EXPECT_EQ(ErrorOf([&] { points->GetMonitorPoint(0); }), runtime::err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { points->GetMonitorPoint(4); }), runtime::err::SubscriptOutOfRange);
    // An unknown name is an invalid call rather than a subscript error, both for lookup and for
    // forcing an update.
    EXPECT_EQ(ErrorOf([&] { points->GetMonitorPointByName("Absent"); }), runtime::err::InvalidCall);
    EXPECT_EQ(ErrorOf([&] { points->ForceNvUpdate("Absent"); }), runtime::err::InvalidCall);
    EXPECT_EQ(level->Parent(), points);

    // A point without a variable takes a position but answers with empty values.
    EXPECT_FALSE(none->Available());
    EXPECT_EQ(none->Value(), "");
    EXPECT_EQ(none->BufferedValue(), "");
    EXPECT_EQ(none->MonitoringType(), 0);
    EXPECT_FALSE(none->NetworkVariable());
    none->ActivateMonitoring();
    EXPECT_FALSE(none->MonitoringIsActive());
    std::string field = "x";
    EXPECT_FALSE(none->GetElementValue("value", field));

    // Activation succeeds because some points have variables. Only Switch gets a tag: Level has
    // monitoring type 0 and the middle point has no variable.
    ASSERT_TRUE(points->ActivateMonitoring());
    EXPECT_EQ(Nv(lamp1, "nvoSwitch")->MonitorTag(), 5002);
    EXPECT_EQ(Nv(lamp1, "nvoLevel")->MonitorTag(), 0);  // monitoring type 0 stays off
    // Activation by itself reports nothing.
    EXPECT_TRUE(events.empty());
}

TEST_F(MonitorPointsTest, MonitoringTypesSetTheVariablesOption) {
    struct Case {
        int32_t type;
        bool option;
    };
    // All three points share nvoLevel, so each one overwrites the option the previous one set.
    // Type 1 turns it on, and types 2 and 0 turn it off.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{0, false}}) {
        auto point = points->AddMonitorPoint("P" + std::to_string(c.type), Nv(lamp1, "nvoLevel"), c.type);
        EXPECT_EQ(point->MonitoringType(), c.type);
        EXPECT_EQ(Nv(lamp1, "nvoLevel")->MonitoringOption(), c.option) << c.type;
    }
    auto point = points->GetMonitorPoint(1);
    // The option is set directly between ChangeBracket(true) and ChangeBracket(false), so the
    // check below shows that assigning type 3 later leaves it alone.
    Nv(lamp1, "nvoLevel")->ChangeBracket(true);
    Nv(lamp1, "nvoLevel")->SetMonitoringOption(true);
    Nv(lamp1, "nvoLevel")->ChangeBracket(false);
    point->MonitoringType(3);  // stored only
    EXPECT_EQ(point->MonitoringType(), 3);
    EXPECT_TRUE(Nv(lamp1, "nvoLevel")->MonitoringOption());

    // A poll interval set on the point reaches its variable, as the check on nvoLevel shows.
    point->PollInterval(10);
    point->ReportByException(true);
    EXPECT_EQ(point->PollInterval(), 10);
    EXPECT_TRUE(point->ReportByException());
    EXPECT_EQ(Nv(lamp1, "nvoLevel")->PollInterval(), 10);
}

TEST_F(MonitorPointsTest, AValueWrittenInAnotherProcessArrivesAsNvUpdate) {
    // Count has type 0, so it takes the first position without getting a tag, and Level is the
    // only tagged point.
    points->AddMonitorPoint("Count", Nv(lamp1, "nvoCount"), 0);
    auto level = points->AddMonitorPoint("Level", Nv(lamp1, "nvoLevel"), 0);
    level->ReportByException(true);
    level->MonitoringType(2);
    level->PollInterval(10);
    ASSERT_TRUE(points->ActivateMonitoring());
    EXPECT_EQ(Nv(lamp1, "nvoLevel")->MonitorTag(), 5001);
    level->ActivateMonitoring();  // a second time changes nothing
    EXPECT_EQ(Nv(lamp1, "nvoLevel")->MonitorTag(), 5001);
    // Running a little over a second lets the first poll happen before the event list is cleared.
    RunLoopFor(1100ms);
    events.clear();  // the first poll may report the starting value

    // The write goes through a separate object server opened in a child process, so the value does
    // not change through this process's own objects. The result 0 confirms the child completed.
    ASSERT_EQ(lns_testing::InChild([] {
                  auto other = lns::ObjectServer::Create();
                  other->Open();
                  other->Networks()->Item("Net")->Systems()->Item(1)->Subsystems()->Item("Site")->AppDevices()
                      ->Item("Lamp1")->Interface()->LonMarkObjects()->Item("Lamp")->NetworkVariables()
                      ->Item("nvoLevel")->SetRawValue("1\t44");
                  return 0;
              }),
              0);
    RunLoopFor(1100ms);
    // There is exactly one update, for Level, with the value formatted as the point reports it.
    // Count, with type 0, reports nothing.
    ASSERT_EQ(events, std::vector<std::string>{"NvUpdate Level=300"});
    EXPECT_EQ(level->BufferedValue(), "300");
}

TEST_F(MonitorPointsTest, EventsFindTheirPointByTagAfterARemoval) {
    points->AddMonitorPoint("First", Nv(lamp1, "nvoCount"), 2);
    auto level = points->AddMonitorPoint("Level", Nv(lamp1, "nvoLevel"), 2);
    // Poll interval 0 means Level is watched for changes only, never read on a timer.
    level->PollInterval(0);
    ASSERT_TRUE(points->ActivateMonitoring());
    // Removal by name is case-blind and clears the removed variable's tag. Removing the same name
    // again is an invalid call.
    points->RemoveMonitorPointByName("first");
    EXPECT_EQ(Nv(lamp1, "nvoCount")->MonitorTag(), 0);
    EXPECT_EQ(ErrorOf([&] { points->RemoveMonitorPointByName("First"); }), runtime::err::InvalidCall);
    // The loop run and the clear drop anything reported around activation and removal.
    RunLoopFor(300ms);
    events.clear();

    // With First gone, Level now sits at position 1, and its update is still expected under its
    // own name.
    Nv(lamp1, "nvoLevel")->SetRawValue("0\t9");
    // A tag of some other component on the same server is not ours.
    Nv(lamp1, "nvoSwitch")->ChangeBracket(true);
    // The tag is set inside a bracket, as another component would set it. The single expected
    // event shows that this variable's change is ignored.
    Nv(lamp1, "nvoSwitch")->SetMonitorTag(5000);
    Nv(lamp1, "nvoSwitch")->ChangeBracket(false);
    Nv(lamp1, "nvoSwitch")->SetRawValue("2\t0");
    RunLoopFor(300ms);
    EXPECT_EQ(events, std::vector<std::string>{"NvUpdate Level=9"});
}

TEST_F(MonitorPointsTest, ASilentDeviceRaisesCommunicationFailedThenAnEmptyUpdate) {
    auto level = points->AddMonitorPoint("Level", Nv(lamp1, "nvoLevel"), 2);
    auto sw = points->AddMonitorPoint("Switch", Nv(lamp1, "nvoSwitch"), 2);
    // A forced update reads the variable and reports it at once, without any activation.
    points->ForceNvUpdate("Level");
    EXPECT_EQ(events, std::vector<std::string>{"NvUpdate Level=5"});
    events.clear();

    // While the device does not answer, a forced update reports the failure and then an update
    // with an empty value. The update carries the name as passed in, lower-case, while the failure
    // uses the point's own name.
    lns::SetAnswering(*lamp1, false);
    points->ForceNvUpdate("level");
    EXPECT_EQ(events, (std::vector<std::string>{"CommunicationFailed Level", "NvUpdate level="}));
    events.clear();
    // While silent, writing a value and reading or writing a field each report one failure: one
    // Level line, then two Switch lines from the get and the set.
    level->Value("7");
    std::string field;
    EXPECT_FALSE(sw->GetElementValue("value", field));
    EXPECT_FALSE(sw->SetElementValue("value", "3"));
    EXPECT_EQ(events, (std::vector<std::string>{"CommunicationFailed Level", "CommunicationFailed Switch",
                                                "CommunicationFailed Switch"}));
    EXPECT_EQ(level->BufferedValue(), "5");  // a failed write keeps the buffered value
    events.clear();
    EXPECT_FALSE(sw->GetElementValue("absent", field));  // no such field: no event
    EXPECT_TRUE(events.empty());

    lns::SetAnswering(*lamp1, true);
    // Once the device answers again, a field written through the point reads back the same text.
    EXPECT_TRUE(sw->SetElementValue("state", "-1"));
    EXPECT_TRUE(sw->GetElementValue("state", field));
    EXPECT_EQ(field, "-1");
    level->Value("8");
    EXPECT_EQ(level->BufferedValue(), "8");
}

// A poll is a read: a device that goes silent while its points are watched is reported once,
// whatever number of points and polls fail, and its values come back when it answers again.
// A point watched for its changes only (no poll interval) is not read.
TEST_F(MonitorPointsTest, ASilentDeviceFailsThePollsOnceAndItsValuesComeBack) {
    auto level = points->AddMonitorPoint("Level", Nv(lamp1, "nvoLevel"), 2);
    auto sw = points->AddMonitorPoint("Switch", Nv(lamp1, "nvoSwitch"), 2);
    auto count = points->AddMonitorPoint("Count", Nv(lamp1, "nvoCount"), 2);
    // Level and Switch are polled at different intervals, while Count has no interval, so its
    // reads never happen and never fail.
    level->PollInterval(10);
    sw->PollInterval(5);
    count->PollInterval(0);
    ASSERT_TRUE(points->ActivateMonitoring());
    RunLoopFor(1100ms);
    ASSERT_TRUE(events.empty());

    // The loop runs twice to show that a device that came back can be reported silent again.
    for (int silence = 1; silence <= 2; ++silence) {
        SCOPED_TRACE(silence);
        lns::SetAnswering(*lamp1, false);
        RunLoopFor(2s);
        // Only one failure is reported, from whichever polled point fails first, however many
        // polls fail in the two seconds.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_TRUE(events[0] == "CommunicationFailed Level" || events[0] == "CommunicationFailed Switch")
            << events[0];
        // Silent stays set until a read succeeds, and while it is set, further failed polls add no
        // events.
        EXPECT_TRUE(points->Silent());
        RunLoopFor(3s);
        EXPECT_EQ(events.size(), 1u) << "reported again";
        events.clear();

        lns::SetAnswering(*lamp1, true);
        RunLoopFor(1100ms);
        // Sorted because the order of the two polls is not fixed. Count never appears since it is
        // never polled.
        std::sort(events.begin(), events.end());
        EXPECT_EQ(events, (std::vector<std::string>{"NvUpdate Level=5", "NvUpdate Switch=50.0 1"}));
        EXPECT_FALSE(points->Silent());
        events.clear();
    }
}

TEST_F(MonitorPointsTest, DeactivationClearsTagOptionAndBuffer) {
    auto level = points->AddMonitorPoint("Level", Nv(lamp1, "nvoLevel"), 1);
    auto own = points->AddMonitorPoint("Own", Nv(lamp1, "nvoCount"), 2);
    // An independently monitored point is left out when the collection activates.
    own->IndependentMonitoring(true);
    ASSERT_TRUE(points->ActivateMonitoring());
    EXPECT_TRUE(level->MonitoringIsActive());
    EXPECT_FALSE(own->MonitoringIsActive());
    EXPECT_EQ(level->BufferedValue(), "5");

    lns::SetAnswering(*lamp1, false);
    // Deactivating while the device is silent shows that the tag, option and buffer are cleared
    // without reaching the device.
    points->DeactivateMonitoring();
    EXPECT_FALSE(level->MonitoringIsActive());
    EXPECT_FALSE(Nv(lamp1, "nvoLevel")->MonitoringOption());
    // The buffer is empty: the next look reads the variable, which fails now.
    EXPECT_EQ(level->BufferedValue(), "");
    // Only one event is recorded, from reading the emptied buffer, so deactivation itself reports
    // nothing.
    EXPECT_EQ(events, std::vector<std::string>{"CommunicationFailed Level"});
}

TEST_F(MonitorPointsTest, ActivationNeedsASystemAboveTheVariables) {
    points->AddMonitorPoint("Nothing", nullptr, 2);
    // A collection whose only point has no variable cannot activate, and neither can an empty one.
    // A single point with a variable is enough.
    EXPECT_FALSE(points->ActivateMonitoring());
    points->AddMonitorPoint("Level", Nv(lamp1, "nvoLevel"), 2);
    EXPECT_TRUE(points->ActivateMonitoring());
    auto empty = cMonitorPoints::Create();
    EXPECT_FALSE(empty->ActivateMonitoring());
}

}  // namespace
