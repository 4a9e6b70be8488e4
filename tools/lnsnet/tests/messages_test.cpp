/*
 * Tests that the lnsnet tool, run through the Lnsnet helper, rejects bad input with messages
 * quoting what the user typed and the expected exit status. They also check that after a device is
 * told not to answer, the listing marks values with at most one '<' per line. Before each test the
 * fixture points TORVA_HOME at a fresh temporary directory and creates the "Demo" network from the
 * demo file, so each test starts from the same stored state.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/temp_home.h"
#include "tools/lnsnet/tests/lnsnet_run.h"

namespace {

using lnsnet_testing::Lnsnet;

const std::string kDemo = std::string(DEMO_DIR) + "/network.lnsnet";

class LnsnetMessages : public ::testing::Test {
protected:
    void SetUp() override {
        // The overwrite flag of 1 replaces any inherited value; it must come before the create
        // call so the network is stored under this test's temporary home.
        setenv("TORVA_HOME", home.path().c_str(), 1);
        ASSERT_EQ(Lnsnet({"create", "Demo", kDemo}).status, lnsnet::kOk);
    }
    // Built with the fixture, before SetUp runs, so its path is ready when SetUp reads it.
    testing_support::TempDir home;
};

// What is wrong, said in the words of the one who typed it, with the exit status the docs give.
TEST_F(LnsnetMessages, FaultsAreSaidInTheUsersWords) {
    const std::vector<std::string> max_send{"Demo", "OccSensor 1", "Occupancy Sensor", "MaxSendTime"};
    const std::vector<std::string> levels{"Demo", "Test Device 1", "Test Object", "Levels"};
    // Target is taken by value, so the const lists stay unchanged; e.g. with("set", max_send,
    // {"70000"}) gives {"set", "Demo", "OccSensor 1", "Occupancy Sensor", "MaxSendTime", "70000"}.
    auto with = [](const char* command, std::vector<std::string> target, std::vector<std::string> tail) {
        target.insert(target.begin(), command);
        target.insert(target.end(), tail.begin(), tail.end());
        return target;
    };
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {{"get", "Demo", "Test Device 1", "Test Thing", "Levels"}, lnsnet::kRefused,
         "No LonMark object named \"Test Thing\" in device \"Test Device 1\""},
        {with("set", max_send, {"70000"}), lnsnet::kRefused, "must be a whole number from 0 to 65535"},
        {with("set", max_send, {"sixty"}), lnsnet::kRefused, "must be a whole number from 0 to 65535"},
        {with("set", max_send, {"40000", "--format", "SIGNED"}), lnsnet::kRefused,
         "must be a whole number from -32768 to 32767"},
        {with("set", levels, {"1\t2\t300", "--format", "UNSIGNED"}), lnsnet::kRefused,
         "must be 3 whole numbers from 0 to 255, separated by single tabs"},
        {with("set", levels, {"abcd", "--format", "TEXT"}), lnsnet::kRefused, "is longer than 3 bytes"},
        {with("get", levels, {"--format", "FANCY"}), lnsnet::kUsage, "unknown format \"FANCY\""},
        {with("set", levels, {"1\t2\t3", "--format", "FANCY"}), lnsnet::kUsage, "unknown format"},
        {{"fault", "Demo", "Test Device 1", "cp-write", "--object", "Nothing"}, lnsnet::kRefused,
         "Device \"Test Device 1\" has no property or variable named \"Nothing\""},
        {{"create", "Demo", kDemo}, lnsnet::kRefused, "give --replace"},
    };
    for (const auto& c : cases) {
        const auto result = Lnsnet(c.args);
        // The message names the command and the expected text, and shows the actual stderr, so a
        // failing case is identifiable.
        EXPECT_EQ(result.status, c.status) << c.args[0] << " " << c.said << ": " << result.err;
        EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err << "\nexpected: " << c.said;
    }
    // The refused failure was not stored; one on a name the device has still fires.
    EXPECT_EQ(Lnsnet({"list", "Demo"}).out.find("fault cp-write"), std::string::npos);
    EXPECT_EQ(Lnsnet({"fault", "Demo", "Test Device 1", "cp-write", "--object", "levels"}).status, lnsnet::kOk);
    // The cp-write fault stored just above is what makes this otherwise ordinary set be refused.
    EXPECT_EQ(Lnsnet(with("set", levels, {"1\t1\t1"})).status, lnsnet::kRefused);
}

TEST_F(LnsnetMessages, ASilentDevicesValueIsMarkedOncePerLine) {
    ASSERT_EQ(Lnsnet({"answer", "Demo", "Test Device 1", "no"}).status, lnsnet::kOk);
    std::istringstream listing(Lnsnet({"list", "Demo"}).out);
    int marked = 0;
    for (std::string line; std::getline(listing, line);) {
        size_t count = 0;
        // Each search restarts one past the last '<', so every occurrence on the line is counted
        // once.
        for (size_t at = line.find('<'); at != std::string::npos; at = line.find('<', at + 1)) ++count;
        EXPECT_LE(count, 1u) << line;
        // The bool adds 1 for each line that carries a mark.
        marked += count > 0;
    }
    // More than three marked lines shows the silence reached several values, not just one.
    EXPECT_GT(marked, 3);
}

}  // namespace
