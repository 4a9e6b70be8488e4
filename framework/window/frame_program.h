#pragma once

#include <functional>
#include <memory>

#include "framework/host/PlugInProgram.h"
#include "framework/window/frmMain.h"

// Hands the frame to the host: the program record's window hooks (the main window loaded on
// first reference, its object server, Display, the pages by mode, the logger's caption, the help
// tools, the monitoring through M_PlugIn_Declarations::gobjMonitoring) are the frame's.
// `main_window` gives the device layer's window, the same every time. The frame's pictures
// (splash, about box, page buttons) become the program's resources here.
void AttachFrame(host::PlugInProgram& program, std::function<std::shared_ptr<frmMain>()> main_window);
