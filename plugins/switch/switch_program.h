#pragma once

#include <memory>

#include "framework/host/PlugInProgram.h"
#include "plugins/switch/SwitchWindow.h"

// The switch plug-in program: its identity, texts and command table, with the frame and its
// window attached.
namespace switch_plugin {

host::PlugInProgram Program();
// The program's main window, made on first use.
std::shared_ptr<SwitchWindow> MainWindow();
// Forgets the window (for tests that start the program again in one process).
void ResetMainWindow();

}  // namespace switch_plugin
