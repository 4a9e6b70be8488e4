#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/host/PlugInProgram.h"
#include "platform/forms/form.h"

// A small device layer for the host's tests and for the test plug-in program: a main window,
// a command table (slot 1: command 13 on class 28; slot 3: command 21 on class 28) and hooks
// that record what the host asked of the window, in memory and, when a log file is set, in
// that file (so that a test can see what a plug-in in another process did).
namespace test_plugin {

inline constexpr const char* kProjectName = "TorvaTestPlugIn";
inline constexpr const char* kClassId = "{3E0B51C2-9A47-4D6E-8F13-2C5A7B9E0D61}";
inline constexpr const char* kCpSection = "TORVA Test CPs 1.0 ";
inline constexpr const char* kNvSection = "TORVA Test NVs 1.0 ";

class frmMain : public forms::Form {
public:
    frmMain();
    std::string LoggerCaption;

protected:
    void CreateControls() override;
};

// The layer's main window (made on first use, loaded hidden then).
std::shared_ptr<frmMain> MainWindow();

// What the hooks were asked, one line each ("Display mode=1 caption=Occ 1 / Occupancy Sensor").
std::vector<std::string>& Calls();
// Also append every line to this file (empty: memory only).
void SetCallLog(const std::string& path);

// The program record, with the layer's string table installed.
host::PlugInProgram Program();

// Forgets the window and the calls (between tests).
void Reset();

}  // namespace test_plugin
