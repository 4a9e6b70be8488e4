#pragma once

#include <string>

class frmMain;

// Checks of a main window shown in real Qt windows against its model, for the frame's tests and
// every plug-in's: each control stands where the model places it, inside its page and the
// window, and no text is wider than the control that shows it. The windows are grabbed into
// PNG files that stay behind as artefacts of the test run.
namespace window_testing {

// The process's Qt application on the offscreen platform (made on first use) with the Qt
// renderer installed: the forms loaded from now on are real windows.
void InstallOffscreenRenderer();
// Unloads every form without asking and removes the renderer again.
void RemoveOffscreenRenderer();

// Every control shown: its widget is shown at the model's place, inside its parent.
void ExpectWidgetsWhereTheModelPlacesThem(const frmMain& window, const std::string& shot);
// No caption wider than the control that shows it.
void ExpectNoTextCutOff(const frmMain& window, const std::string& shot);
// Grabs the window into <shot>.png in the screenshot folder.
void SaveScreenshot(const frmMain& window, const std::string& shot);

// Shows every page the user can reach (each page button, and each tab of the tab strip it
// shows), checks it and saves it as <prefix>_page<page index>. The window is shown.
void CheckEveryPage(frmMain& window, const std::string& prefix);

}  // namespace window_testing
