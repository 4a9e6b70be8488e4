#pragma once

#include <cstdint>
#include <string>

#include "framework/host/M_PlugIn_LMO_Names.h"

// The LNS session of a command: the object chain from the object server down to the LonMark
// object that the command names, and the registration of the plug-in in a project.
namespace M_PlugIn_LMO {

// Device name, " / ", LonMark object name.
std::string GetCaptionText();
// The main window's and its logger's caption.
void SetWindowCaption();

// Opens the chain of the object path, checks it against the plug-in INI file, tests the device
// and shows the main window; every failure shows its message and ends the program.
void OpenSession(std::string& ObjectName, int32_t ConnectionMode);

// The device did not give what the window is built from: "The selected device is not
// accessible", with `Reason` below it when there is one, and the end of the program.
void EndForInaccessibleDevice(const std::string& Reason);

// Builds the chain from the LonMark object a tool handed over and shows the main window.
void AttachToToolObject();

// Registers every enabled command for the device templates and LonMark objects that the plug-in
// INI file lists, in the network of the object path.
void RegisterInProject(std::string& ObjectName, int32_t& ConnectionMode);

}  // namespace M_PlugIn_LMO
