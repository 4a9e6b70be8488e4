#pragma once

#include <memory>

#include "framework/host/PlugInProgram.h"
#include "plugins/cmdmodule/CmdModuleWindow.h"

// The room climate command module plug-in program: its identity, texts and command table, with
// the frame and its window attached.
namespace cmdmodule {

host::PlugInProgram Program();
// The program's main window, made on first use.
std::shared_ptr<CmdModuleWindow> MainWindow();
// Forgets the window (for tests that start the program again in one process).
void ResetMainWindow();

}  // namespace cmdmodule
