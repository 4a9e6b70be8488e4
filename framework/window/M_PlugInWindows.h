#pragma once

#include <string>

// The small windows around the main window, filled from the program's resources: the splash
// screen's layout, the about box and the device information window; and the parameter file
// dialogs of the File menu.
namespace M_PlugInWindows {

// The program's version, "major.minor.revision" ("1.3.1100").
std::string GetVersionText();
// Lays out the splash object (gobjSplash) once; does not show it.
void InitSplash();
// Fills the about box (gobjAboutWindow) and shows it; every failing step is passed over.
void ShowAbout();

}  // namespace M_PlugInWindows
