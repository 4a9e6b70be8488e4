/*
 * Checks the per-device counters of property and variable accesses over every backend the
 * NetworkTest fixture is parameterised with. Each case resets Lamp1's counters, runs one access
 * through the fixture's Lamp helpers and compares all four counts at once. Counted joins the
 * counts into one text so a mismatch shows every counter together. The second test shows that
 * reads inside a ReadSet, failed accesses and accesses through a template are counted, or not, as
 * the device would be.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/lns/device_accesses.h"
#include "platform/lns/tests/network_fixture.h"

namespace {

using lns_testing::ErrorOf;
using lns_testing::NetworkTest;

// The four counts in one text, for comparing a case at a glance.
std::string Counted(const lns::DeviceAccesses& counted) {
    // The order is property reads, property writes, variable reads, variable writes, e.g. "cp 1r
    // 0w, nv 0r 0w".
    return "cp " + std::to_string(counted.PropertyReads) + "r " + std::to_string(counted.PropertyWrites) +
           "w, nv " + std::to_string(counted.VariableReads) + "r " + std::to_string(counted.VariableWrites) + "w";
}

// Each value access of a device's object counts once, for that device alone, whatever it asks
// (a whole value, an element, a field, a raw text).
TEST_P(NetworkTest, EachValueReadAndWriteOfADeviceCountsOnceForThatDevice) {
    auto lamp1 = Device("Site.Hall", "Lamp1");
    auto lamp2 = Device("Site", "Lamp2");
    struct Case {
        const char* what;
        std::function<void()> access;
        const char* counted;
    };
    // Every case runs on Lamp1's Lamp object, except "device cp read", which goes through the
    // device's own interface.
    const std::vector<Case> cases{
        {"cp read", [&] { LampCp("Levels")->Value(); }, "cp 1r 0w, nv 0r 0w"},
        {"cp element read", [&] { LampCp("Table")->ElementValue(2); }, "cp 1r 0w, nv 0r 0w"},
        {"cp write", [&] { LampCp("Levels")->SetValue("1\t2\t3"); }, "cp 0r 1w, nv 0r 0w"},
        {"cp element write", [&] { LampCp("Table")->SetElementValue(1, "9"); }, "cp 0r 1w, nv 0r 0w"},
        {"device cp read", [&] { lamp1->Interface()->ConfigProperties()->Item("Version")->Value(); },
         "cp 1r 0w, nv 0r 0w"},
        {"nv read", [&] { LampNv("nvoLevel")->Value(); }, "cp 0r 0w, nv 1r 0w"},
        {"nv raw read", [&] { LampNv("nvoLevel")->RawValue(); }, "cp 0r 0w, nv 1r 0w"},
        {"nv write", [&] { LampNv("nviSwitch")->SetRawValue("50\t1"); }, "cp 0r 0w, nv 0r 1w"},
        {"field read", [&] { LampNv("nviSwitch")->Field("state")->Value(); }, "cp 0r 0w, nv 1r 0w"},
        {"field write", [&] { LampNv("nviSwitch")->Field("value")->SetValue("7"); }, "cp 0r 0w, nv 0r 1w"},
        {"type change", [&] { LampNv("nvoLevel")->SetTypeIndex(20); }, "cp 0r 0w, nv 0r 0w"},
    };
    for (const auto& c : cases) {
        // Resetting before each case keeps the counts of earlier cases out of the comparison.
        lns::ResetAccesses(*lamp1);
        // The access must succeed, so each count comes from a completed access rather than a
        // failure.
        EXPECT_EQ(ErrorOf(c.access), 0) << c.what;
        EXPECT_EQ(Counted(lns::AccessesOf(*lamp1)), c.counted) << c.what;
    }
    // Lamp2 was never touched, so all its counters stay at zero.
    EXPECT_EQ(Counted(lns::AccessesOf(*lamp2)), "cp 0r 0w, nv 0r 0w");
    // Every handle of the device shares the count.
    lns::ResetAccesses(*Device("Site.Hall", "Lamp1"));
    LampCp("Levels")->Value();
    LampCp("Levels")->Value();
    EXPECT_EQ(lns::AccessesOf(*lamp1).PropertyReads, 2);
}

// The line is used whatever the device answers; a template has no device to ask.
TEST_P(NetworkTest, AReadInAReadSetAndARefusedOneCountAndATemplateCountsNothing) {
    auto lamp1 = Device("Site.Hall", "Lamp1");
    {
        // The ReadSet ends at the closing brace, so the counts are checked while it is still open.
        lns::ReadSet read(*network->Db());
        auto cps = Lamp()->ConfigProperties()->All();
        for (const auto& cp : cps) cp->Value();
        auto nvs = Lamp()->NetworkVariables()->All();
        for (const auto& nv : nvs) nv->RawValue();
        // One read per property is expected, so a read set must not merge or skip device reads.
        EXPECT_EQ(lns::AccessesOf(*lamp1).PropertyReads, static_cast<int64_t>(cps.size()));
        EXPECT_EQ(lns::AccessesOf(*lamp1).VariableReads, static_cast<int64_t>(nvs.size()));
    }
    lns::ResetAccesses(*lamp1);
    // The injected fault makes the read of Levels fail, yet it still adds one property read.
    lns::InjectFault(*lamp1, {lns::FaultKind::CpRead, "Levels", 0});
    EXPECT_NE(ErrorOf([&] { LampCp("Levels")->Value(); }), 0);
    lns::ClearFaults(*lamp1);
    lns::SetAnswering(*lamp1, false);
    // With the device not answering, this read and the two writes below each fail with
    // NotAnswering.
    EXPECT_EQ(ErrorOf([&] { LampNv("nvoLevel")->Value(); }), lns::err::NotAnswering);
    EXPECT_EQ(ErrorOf([&] { LampCp("Levels")->SetValue("1\t2\t3"); }), lns::err::NotAnswering);
    EXPECT_EQ(ErrorOf([&] { LampNv("nviSwitch")->SetRawValue("1\t1"); }), lns::err::NotAnswering);
    // The refused read plus the three refused accesses give one of each kind.
    EXPECT_EQ(Counted(lns::AccessesOf(*lamp1)), "cp 1r 1w, nv 1r 1w");

    lns::ResetAccesses(*lamp1);
    // This Levels belongs to the device's template, not to Lamp1 itself.
    auto cp = lamp1->DeviceTemplate()->Interface()->LonMarkObjects()->Item("Lamp")->ConfigProperties()->Item("Levels");
    cp->Value();
    cp->ElementValue(1);
    cp->SetValue("1\t2\t3");
    // Reads and a write through the template leave every counter at zero.
    EXPECT_EQ(Counted(lns::AccessesOf(*lamp1)), "cp 0r 0w, nv 0r 0w");
}

}  // namespace
