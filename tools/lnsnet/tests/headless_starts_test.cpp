// Every command of every plug-in, started headless through `lnsnet launch` on a demo device
// that answers: the plug-in reads its device (and watches or shows what the command is for)
// and ends, and the network is as it was, every table, every row, every column.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/lns/object_server.h"
#include "platform/lns/testing/network_rows.h"
#include "platform/process/process.h"
#include "tools/lnsnet/lnsnet.h"

namespace {

struct Start {
    const char* Program;
    const char* Object;  // device\object in the demo network's floor
    int Command;
};

// Each plug-in's command table, and the switch also on a channel of the controller module,
// whose variables change their types.
const Start kStarts[] = {
    {TORVA_OCCSENSOR_PROGRAM, "OccSensor 1\\Occupancy Sensor", 13},
    {TORVA_OCCSENSOR_PROGRAM, "OccSensor 1\\Occupancy Sensor", 21},
    {TORVA_SWITCH_PROGRAM, "Switch 1\\Switch", 13},
    {TORVA_SWITCH_PROGRAM, "Switch 1\\Switch", 22},
    {TORVA_SWITCH_PROGRAM, "Controller 1\\Channel 2", 13},
    {TORVA_CONSTLIGHT_PROGRAM, "ConstLight 1\\Constant Light Controller", 13},
    {TORVA_LIGHTSENSOR_PROGRAM, "LightSensor 1\\Light Sensor", 13},
    {TORVA_LIGHTSENSOR_PROGRAM, "LightSensor 1\\Light Sensor", 14},
    {TORVA_LIGHTSENSOR_PROGRAM, "LightSensor 1\\Light Sensor", 21},
    {TORVA_CMDMODULE_PROGRAM, "CmdModule 1\\Command Module", 13},
    {TORVA_CMDMODULE_PROGRAM, "CmdModule 1\\Command Module", 21},
    {TORVA_OCCCONTROLLER_PROGRAM, "OccController LCD 1\\Occupancy Controller", 13},
};

int RunLnsnet(const std::vector<std::string>& args, std::string& err) {
    std::ostringstream out, errors;
    const int status = lnsnet::Run(args, out, errors);
    err = errors.str();
    return status;
}

TEST(HeadlessStarts, LeaveTheNetworkAsItWas) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "TORVA_PROGRAM_DIR"}) unsetenv(name);
    std::string err;
    ASSERT_EQ(RunLnsnet({"create", "Demo", std::string(DEMO_DIR) + "/network.lnsnet"}, err), 0) << err;
    std::set<std::string> registered;
    for (const Start& start : kStarts) {
        if (!registered.insert(start.Program).second) continue;
        ASSERT_EQ(process::Wait(process::Start(start.Program, {"/regserver"})), 0) << start.Program;
        ASSERT_EQ(process::Wait(process::Start(start.Program, {"/CLASSID:0/COMMANDID:50/OBJECTNAME:Demo"})), 0)
            << start.Program;
    }
    const auto file = lns::NetworkFile(lns::NetworksFolder(), "Demo");
    for (const Start& start : kStarts) {
        const std::string object = std::string("Demo\\Demo\\Building.Floor1\\") + start.Object;
        SCOPED_TRACE("command " + std::to_string(start.Command) + " on " + object);
        const auto before = lns_testing::RowsOf(file);
        ASSERT_EQ(RunLnsnet({"launch", object, std::to_string(start.Command)}, err), 0) << err;
        EXPECT_EQ(lns_testing::RowsChanged(before, lns_testing::RowsOf(file)), std::vector<std::string>{});
    }
}

}  // namespace
