// The program end to end, in a process of its own on the demo network: a scripted user types a
// new hold time and presses OK, and lnsnet reads the new bytes from the device. Once as the
// demo's tour with the command line a network tool gives, once by `lnsnet launch` as the
// registered server of the controller's configure command.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "framework/window/testing/end_to_end.h"
#include "platform/process/process.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/lnsnet.h"

namespace {

constexpr const char* kObjectPath = "Demo\\Demo\\Building.Floor1\\OccController LCD 1\\Occupancy Controller";

class OccControllerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("TORVA_PROGRAM_DIR");
        frame_testing::CreateDemoNetwork(testing_support::SourceDir() / ".." / ".." / ".." / "demo" / "network.lnsnet");
    }

    // A property of the demo controller's object as lnsnet reads it: its bytes, or in a format.
    static std::string Get(const char* property, const char* format = nullptr) {
        std::vector<std::string> args = {"get", "Demo", "OccController LCD 1", "Occupancy Controller", property};
        if (format) {
            args.insert(args.end(), {"--format", format});
        } else {
            args.push_back("--raw");
        }
        std::ostringstream out, err;
        EXPECT_EQ(lnsnet::Run(args, out, err), 0) << err.str();
        std::string value = out.str();
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
        return value;
    }
};

TEST_F(OccControllerEndToEnd, TheTourWritesTheHoldTimeWithTheFixedBytes) {
    EXPECT_EQ(Get("HoldTime", "UNSIGNED"), "3000");
    EXPECT_EQ(Get("PrimeVal"), "160\t0");
    EXPECT_EQ(Get("PushEvent1"), "0");
    EXPECT_EQ(Get("PushEvent2"), "1");
    const pid_t pid = process::Start(TORVA_OCCCONTROLLER_TOUR,
                                     {"42", std::string("/CLASSID:28/COMMANDID:13/OBJECTNAME:") + kObjectPath});
    EXPECT_EQ(process::Wait(pid), 0);
    EXPECT_EQ(Get("HoldTime", "UNSIGNED"), "420");
    EXPECT_EQ(Get("PrimeVal"), "160\t1");
    EXPECT_EQ(Get("PushEvent1"), "1");
    EXPECT_EQ(Get("PushEvent2"), "0");
}

TEST_F(OccControllerEndToEnd, LaunchedByTheNetworkToolTheProgramWritesAndEnds) {
    ASSERT_EQ(process::Wait(process::Start(TORVA_OCCCONTROLLER_SCRIPTED, {"/regserver"})), 0);
    ASSERT_EQ(process::Wait(process::Start(TORVA_OCCCONTROLLER_SCRIPTED, {"/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo"})),
              0);
    testing_support::TempDir scratch;
    const auto log = scratch.path() / "program.log";
    setenv("TORVA_SCRIPTED_LOG", log.c_str(), 1);
    setenv("TORVA_SCRIPTED_HOLD_TIME", "33", 1);
    std::ostringstream out, err;
    const int status = lnsnet::Run({"launch", kObjectPath, "13"}, out, err);
    unsetenv("TORVA_SCRIPTED_HOLD_TIME");
    unsetenv("TORVA_SCRIPTED_LOG");
    ASSERT_EQ(status, 0) << err.str();
    EXPECT_EQ(out.str(), std::string("launched TorvaOccController.Application for command 13 on ") + kObjectPath + "\n");
    EXPECT_EQ(Get("HoldTime", "UNSIGNED"), "330");
    const std::string steps = frame_testing::StepsOnceEnded(log);
    EXPECT_NE(steps.find("shown\nended 0\n"), std::string::npos) << steps;
}

}  // namespace
