/*
 * Tests of DeviceLayer on the test window. They check that the program record it builds carries
 * the identity it was given, and that the host's Main starts its single main window through that
 * record. They also check that ResetMainWindow drops the window and calls the forget callback
 * once. Each test ends with forms::ResetForms to drop the windows it made.
 */
#include "framework/window/device_layer.h"

#include <string>

#include "framework/host/M_Resources.h"
#include "window_fixture.h"

namespace {

// A device layer of the test window with the test program's identity; `forgotten` counts how
// often it forgot its own state.
DeviceLayer<TestDeviceWindow> TestLayer(int& forgotten) {
    // The callback captures `forgotten` by reference so the tests can count the calls. The int
    // must therefore outlive the layer.
    return DeviceLayer<TestDeviceWindow>({.ProjectName = test_plugin::kProjectName,
                                          .ProductName = "Test Plug-In",
                                          .ApplicationClassId = test_plugin::kClassId,
                                          .HelpSection = "TORVA Test Help 1.0",
                                          .Major = 1,
                                          .Minor = 3,
                                          .Revision = 1100,
                                          .InitCommandTable = test_plugin::Program().InitCommandTable,
                                          .Texts = &string_tables::test_plugin_texts()},
                                         [&forgotten] { ++forgotten; });
}

TEST_F(WindowTest, ADeviceLayersRecordCarriesItsIdentityAndStartsItsOneWindow) {
    int forgotten = 0;
    auto layer = TestLayer(forgotten);
    const auto program = layer.Program();
    EXPECT_EQ(program.ProjectName, test_plugin::kProjectName);
    EXPECT_EQ(program.ProductName, "Test Plug-In");
    EXPECT_EQ(program.ApplicationClassId, test_plugin::kClassId);
    EXPECT_EQ(program.HelpSection, "TORVA Test Help 1.0");
    EXPECT_EQ(std::to_string(program.Major) + "." + std::to_string(program.Minor) + "." +
                  std::to_string(program.Revision),
              "1.3.1100");
    // The layer's texts come first in the chain, the framework's shared ones after them.
    EXPECT_EQ(M_Resources::gLoadResString(1530), "Plug-in started");

    host::SetProgram(program);
    // The host's Main runs with a command line naming the test object. The window it shows must be
    // the layer's one window, started with InitForCommand 1, and no state may have been forgotten.
    M_PlugIn::Main(std::string("x/CLASSID:28/COMMANDID:13/OBJECTNAME:") + host_test::kObjectPath);
    const auto shown = layer.MainWindow();
    EXPECT_EQ(program.MainWindow(), shown);
    EXPECT_EQ(layer.MainWindow(), shown);
    EXPECT_EQ(shown->Calls.front(), "InitForCommand 1");
    EXPECT_EQ(forgotten, 0);
    forms::ResetForms();
}

TEST_F(WindowTest, ResettingADeviceLayerForgetsItsWindowAndItsOwnState) {
    int forgotten = 0;
    auto layer = TestLayer(forgotten);
    const auto program = layer.Program();
    const auto first = layer.MainWindow();
    // The reset calls the forget callback exactly once and drops the window. The next MainWindow
    // call then builds a new one instead of returning the old one.
    layer.ResetMainWindow();
    EXPECT_EQ(forgotten, 1);
    const auto second = layer.MainWindow();
    EXPECT_NE(second, first);
    // A record made before the reset reaches the new window.
    EXPECT_EQ(program.MainWindow(), second);
    forms::ResetForms();
}

}  // namespace
