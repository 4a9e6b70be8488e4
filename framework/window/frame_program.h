#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/host/PlugInProgram.h"
#include "framework/window/frmMain.h"

namespace forms {
class StringTable;
}

// Hands the frame to the host: the program record's window hooks (the main window loaded on
// first reference, its object server, Display, the pages by mode, the logger's caption, the help
// tools, the monitoring through M_PlugIn_Declarations::gobjMonitoring) are the frame's.
// `main_window` gives the device layer's window, the same every time. The frame's pictures
// (splash, about box, page buttons) become the program's resources here.
void AttachFrame(host::PlugInProgram& program, std::function<std::shared_ptr<frmMain>()> main_window);

// What a device layer's program is: its names and version, its command table and its own texts.
struct DeviceLayerIdentity {
    std::string ProjectName;
    std::string ProductName;
    std::string ApplicationClassId;
    std::string HelpSection;
    int16_t Major = 1;
    int16_t Minor = 0;
    int16_t Revision = 0;
    std::function<void()> InitCommandTable;
    const forms::StringTable* Texts = nullptr;
};

// The program record of a device layer: its identity, its texts looked up before the frame's
// shared ones, and the frame attached to the window `main_window` gives.
host::PlugInProgram DeviceLayerProgram(const DeviceLayerIdentity& identity,
                                       std::function<std::shared_ptr<frmMain>()> main_window);
