#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/lns/lns.h"

namespace forms {
class Form;
}

// What a plug-in program hands to the host: its identity (what a version resource would say),
// its device layer's constants and the hooks of its window frame and device layer that the
// host calls. The host never includes the layers above it; they reach it through this record.
namespace host {

struct PlugInProgram {
    // Identity.
    std::string ProjectName;         // "TorvaOccSensor": INI file name and ProgID prefix
    std::string ProductName;         // "Occupancy Sensor"
    std::string ExeName;             // the program file's name; the project name when empty
    int16_t Major = 1;
    int16_t Minor = 0;
    int16_t Revision = 0;
    std::string ApplicationClassId;  // class id of the program's Application class
    std::string HelpSection;         // "TORVA OccupancySensor Help 1.0"

    // Device layer: fills M_PlugIn_Declarations::gudtCommands in the current language.
    std::function<void()> InitCommandTable;

    // Window frame. Every hook may be left empty; the host then skips that step.
    // The main window, loaded (hidden) on first reference.
    std::function<std::shared_ptr<forms::Form>()> MainWindow;
    // The main window's object-server control; may raise when it is unusable.
    std::function<std::shared_ptr<lns::ObjectServer>()> MainObjectServer;
    std::function<void()> Display;                      // show the window for the current mode
    std::function<void()> InitSplash;                   // lay out the splash object
    std::function<void()> ShowAbout;                    // fill and show the about box
    std::function<void(int32_t mode)> HideMenuTools;    // with the main window's menu bar
    std::function<void(int32_t mode)> SetPagesForMode;
    std::function<void(const std::string&)> SetLoggerCaption;
    // Marks the Help menu tools "Manual" and "AppDoc" available or not (whether they are shown at
    // all is the menu's own matter).
    std::function<void(bool manual, bool app_doc)> SetHelpTools;

    // Monitoring of the device layer (gobjMonitoring): switch it on or off, and feed it from a
    // tool's object server. Both raise when there is no monitoring.
    std::function<void(bool activate)> SetMonitoring;
    std::function<void(const std::shared_ptr<lns::ObjectServer>&)> SetMonitoringObjectServer;

    // The ProgID of the program's Application class.
    std::string ApplicationProgId() const { return ProjectName + ".Application"; }
    std::string ProgramFileName() const { return ExeName.empty() ? ProjectName : ExeName; }
};

// The program the host serves; set once by the program's start (or by a test).
void SetProgram(PlugInProgram program);
const PlugInProgram& Program();

}  // namespace host
