#pragma once

#include <memory>

#include "framework/host/PlugInProgram.h"
#include "plugins/constlight/ConstLightWindow.h"

// The constant light controller plug-in program: its identity, texts and command table, with the
// frame and its window attached.
namespace constlight {

host::PlugInProgram Program();
// The program's main window, made on first use.
std::shared_ptr<ConstLightWindow> MainWindow();
// Forgets the window (for tests that start the program again in one process).
void ResetMainWindow();

}  // namespace constlight
