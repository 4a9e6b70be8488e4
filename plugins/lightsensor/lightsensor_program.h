#pragma once

#include <memory>

#include "framework/host/PlugInProgram.h"
#include "plugins/lightsensor/LightSensorWindow.h"

// The light sensor plug-in program: its identity, texts and command table, with the frame and
// its window attached.
namespace lightsensor {

host::PlugInProgram Program();
// The program's main window, made on first use.
std::shared_ptr<LightSensorWindow> MainWindow();
// Forgets the window and the reference value (for tests that start the program again in one
// process).
void ResetMainWindow();

}  // namespace lightsensor
