// The program end to end: started in a process of its own with the command line a network tool
// gives it, a scripted user types a new debounce time and presses OK; the window's end is the
// program's, and lnsnet reads the new bytes from the device.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/lns/description.h"
#include "platform/lns/network.h"
#include "platform/lns/object_server.h"
#include "platform/process/process.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/lnsnet.h"

namespace {

std::string Debounce() {
    std::ostringstream out, err;
    EXPECT_EQ(lnsnet::Run({"get", "Demo", "OccSensor 1", "Occupancy Sensor", "Debounce", "--format", "UNSIGNED"},
                          out, err),
              0)
        << err.str();
    std::string value = out.str();
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
    return value;
}

TEST(OccSensorEndToEnd, TheProgramWritesWhatTheUserTypedAndEnds) {
    unsetenv("TORVA_PROGRAM_DIR");
    const auto description = testing_support::SourceDir() / ".." / ".." / ".." / "demo" / "network.lnsnet";
    std::ifstream in(description);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    {
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Demo", lns::ParseDescription(text));
    }
    EXPECT_EQ(Debounce(), "50");  // 5 s in tenths

    const std::string command =
        "/CLASSID:28/COMMANDID:13/OBJECTNAME:Demo\\Demo\\Building.Floor1\\OccSensor 1\\Occupancy Sensor";
    const pid_t pid = process::Start(TORVA_OCCSENSOR_TOUR, {"42", command});
    EXPECT_EQ(process::Wait(pid), 0);
    EXPECT_EQ(Debounce(), "420");
}

}  // namespace
