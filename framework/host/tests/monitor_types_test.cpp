/*
 * Checks the INI-driven type handling of monitor points. It covers fetching a variable named in an
 * INI section for a device or an object, and writing a new type to another object's variables
 * named by the points. It also covers checking the type configuration property against those
 * variables, and changing one point's type. The fixture supplies ini and kSection for the lamp
 * devices. Problems are reported as log lines with a colour, which tests read back with LogLines.
 */
#include "framework/host/tests/monitor_fixture.h"

namespace {

using monitor_testing::MonitorPointsTest;

TEST_F(MonitorPointsTest, FetchesFindVariablesThroughTheIniAndNeverRaise) {
    auto dvt = lamp1->DeviceTemplate();
    std::shared_ptr<lns::NetworkVariable> nv;
    bool found = false;
    // The device fetch finds nvoSwitch through the INI and the template. The object fetch finds
    // nvoLevel on Lamp2's object rather than on the template's device.
    points->FetchDevNV("nvoSwitch", kSection, ini, *dvt, *lamp1, nv, &found);
    ASSERT_TRUE(found);
    EXPECT_EQ(nv->Name(), "nvoSwitch");
    points->FetchLmoNV("nvoLevel", kSection, ini, *dvt, *Lamp(lamp2), nv, &found);
    ASSERT_TRUE(found);
    EXPECT_EQ(nv->Name(), "nvoLevel");
    EXPECT_EQ(nv->AppDevice()->Name(), "Lamp2");

    // A name missing from the INI sets found to false and empties nv, even when nv held a variable
    // before. The found argument may be left out.
    points->FetchDevNV("nvoCount", kSection, ini, *dvt, *lamp1, nv, &found);
    EXPECT_FALSE(found);
    EXPECT_FALSE(nv);
    nv = Nv(lamp1, "nvoLevel");
    points->FetchDevNV("nvoCount", kSection, ini, *dvt, *lamp1, nv);
    EXPECT_FALSE(nv);
    // A section that does not exist gives found false instead of throwing.
    points->FetchLmoNV("nvoLevel", "No Such Section ", ini, *dvt, *Lamp(lamp2), nv, &found);
    EXPECT_FALSE(found);
}

TEST_F(MonitorPointsTest, TypesOfAnotherObjectFollowThePointsNames) {
    points->AddMonitorPoint("nvoLevel", Nv(lamp1, "nvoLevel"), 0);
    points->AddMonitorPoint("nvoSwitch", Nv(lamp1, "nvoSwitch"), 0);  // type not changeable: skipped
    points->AddMonitorPoint("nvoCount", Nv(lamp1, "nvoCount"), 0);    // not in the INI
    const std::vector<std::string> names{"nvoLevel", "nvoSwitch", "nvoCount"};

    // Writing returns false because not every name could be changed. Even so, nvoLevel on Lamp2
    // takes type 107 while Lamp1's keeps 81. Only the name missing from the INI is logged, in
    // colour 255; the unchangeable one is skipped silently.
    EXPECT_FALSE(points->WriteNvsTypeLmo(*Lamp(lamp2), ini, kSection, 107, "0000000000000000", 0, names));
    EXPECT_EQ(Nv(lamp2, "nvoLevel")->TypeId(), 107);
    EXPECT_EQ(Nv(lamp1, "nvoLevel")->TypeId(), 81);
    auto type_cp = Nv(lamp2, "nvoLevel")->ConfigProperties()->Item("nciLevelType");
    // The RAW format exposes the property's fields, so the written type can be compared as text.
    type_cp->SetFormatSpec("RAW");
    EXPECT_EQ(type_cp->Value(), "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t107\t6\t2\t0\t1\t255\t255\t0\t0");
    EXPECT_EQ(LogLines(), (std::vector<std::pair<std::string, forms::Color>>{{"Nv not found in Ini file", 255}}));

    // The check fails for the full list but passes for nvoLevel alone, the one variable that was
    // written.
    EXPECT_FALSE(points->CheckNvTypeCpConsistencyLmo(*Lamp(lamp2), ini, kSection, "0000000000000000", 0, names));
    EXPECT_TRUE(points->CheckNvTypeCpConsistencyLmo(*Lamp(lamp2), ini, kSection, "0000000000000000", 0, {"nvoLevel"}));
    // The first device's SCPTnvType was never written.
    EXPECT_FALSE(points->CheckNvTypeCpConsistencyLmo(*Lamp(lamp1), ini, kSection, "0000000000000000", 0, {"nvoLevel"}));

    // The target has the type already: nothing to do, nothing logged.
    const auto lines = LogLines().size();
    EXPECT_TRUE(points->WriteNvsTypeLmo(*Lamp(lamp2), ini, kSection, 107, "0000000000000000", 0, {"nvoLevel"}));
    EXPECT_EQ(LogLines().size(), lines);
    // A name the object does not have throws an automation error instead of returning false.
    EXPECT_THROW(points->WriteNvsTypeLmo(*Lamp(lamp2), ini, kSection, 107, "0000000000000000", 0, {"Absent"}),
                 runtime::AutomationError);
}

TEST_F(MonitorPointsTest, ARefusedTypeChangeIsLoggedInRed) {
    auto level = points->AddMonitorPoint("Level", Nv(lamp1, "nvoLevel"), 0);
    // An injected fault makes the type change on nvoLevel fail. The point returns false and logs
    // two lines in colour 255, the first naming the variable, and the type stays 81.
    lns::InjectFault(*lamp1, {lns::FaultKind::TypeChange, "nvoLevel", 0});
    EXPECT_FALSE(level->ChangeNvType(107, "0000000000000000", 0));
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(std::string("An error occurred while changing the type of network variable \"nvoLevel\"."),
                                       forms::Color{255}));
    EXPECT_FALSE(lines[1].first.empty());
    EXPECT_EQ(lines[1].second, forms::Color{255});
    EXPECT_EQ(Nv(lamp1, "nvoLevel")->TypeId(), 81);

    // After the faults are cleared the same call succeeds. A point without a variable always
    // returns false.
    lns::ClearFaults(*lamp1);
    EXPECT_TRUE(level->ChangeNvType(107, "0000000000000000", 0));
    EXPECT_EQ(Nv(lamp1, "nvoLevel")->TypeId(), 107);
    auto none = points->AddMonitorPoint("Nothing", nullptr, 0);
    EXPECT_FALSE(none->ChangeNvType(107, "0000000000000000", 0));
}


// The demo network's test device: its changeable variable takes a type through the INI, the
// name the INI lacks is logged.
TEST_F(MonitorPointsTest, TheDemoNetworksTestObjectTakesATypeThroughTheIni) {
    // Builds the demo network from its description file, then writes an INI with one template line
    // and a section listing only nvoLevel.
    lns::CreateNetwork(*server, "Demo", lns::ParseDescription(monitor_testing::ReadData("../../../../demo/network.lnsnet")));
    auto device = server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")->AppDevices()
                      ->Item("Test Device 1");
    auto object = device->Interface()->LonMarkObjects()->Item("Test Object");
    const auto ini_path = home.path() / "demo.ini";
    std::ofstream(ini_path) << "[Device Templates 1.0]\nDeviceTemplate_1=90000C50FF000001,GenericTest,generic.xif\n\n"
                               "[TORVA Test NVs 1.0 :DeviceTemplate_1]\nnvoLevel=1,1\n";
    VQ_IniFil demo_ini;
    demo_ini.IniFilename(ini_path.string());
    points->AddMonitorPoint("nvoLevel", object->NetworkVariables()->Item("nvoLevel"), 0);
    // nvoMissing points at the same variable but is absent from the INI. That gives the single log
    // line and the false result, while nvoLevel still takes type 107.
    points->AddMonitorPoint("nvoMissing", object->NetworkVariables()->Item("nvoLevel"), 0);

    const std::vector<std::string> names{"nvoLevel", "nvoMissing"};
    EXPECT_FALSE(points->WriteNvsTypeLmo(*object, demo_ini, "TORVA Test NVs 1.0 ", 107, "0000000000000000", 0, names));
    EXPECT_EQ(object->NetworkVariables()->Item("nvoLevel")->TypeId(), 107);
    EXPECT_TRUE(points->CheckNvTypeCpConsistencyLmo(*object, demo_ini, "TORVA Test NVs 1.0 ", "0000000000000000", 0,
                                                    {"nvoLevel"}));
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::make_pair(std::string("Nv not found in Ini file"), forms::Color{255}));
}

}  // namespace
