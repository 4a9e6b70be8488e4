#pragma once

#include <string>

class frmMain;

// The small windows around the main window, filled from the program's resources: the splash
// screen's layout, the about box and the device information window; and the parameter file
// dialogs of the File menu.
namespace M_PlugInWindows {

// The program's version, "major.minor.revision" ("1.3.1100").
std::string GetVersionText();
// Lays out the splash object (gobjSplash) once; does not show it.
void InitSplash();
// Fills the about box (gobjAboutWindow) and shows it centred on `Owner`; every failing step is
// passed over. Without an owner (a start without a command, no window of the program shown) it
// stands in the screen's middle and returns once the user has closed it, for the program ends
// right after.
void ShowAbout(frmMain* Owner = nullptr);
// Shows the LNS utilities' device information window for gobjAppDevice, modal, owned by `Form`;
// returns when the user closes it. Errors reach the caller.
void ShowDeviceInfo(frmMain& Form);

// The File menu's parameter files: the user picks a file in the window's common dialog (`cdl`);
// the configuration set (gobjConfiguration) writes or reads it. Loading marks the parameters
// changed whatever the file held, so that the user writes them to the device; a rejected file is
// explained in a box and changes no value. Both keep the window disabled while the file is used
// and give it back enabled on every way out; other errors go to the error manager.
void LoadParameters(frmMain& Form);
void SaveParameters(frmMain& Form);

}  // namespace M_PlugInWindows
