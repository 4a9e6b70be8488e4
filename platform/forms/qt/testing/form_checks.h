#pragma once

#include <string>

#include "platform/forms/form.h"

// Checks of a form shown in a real Qt window against its model, for every test that takes
// screenshots: each control stands where the model places it, inside its parent, and no text is
// wider than the control that shows it. The windows are grabbed into PNG files that stay behind
// as artefacts of the test run.
namespace forms::qt::testing {

// The process's Qt application on the offscreen platform (made on first use) with the Qt
// renderer installed: the forms loaded from now on are real windows.
void InstallOffscreenRenderer();
// Unloads every form without asking and removes the renderer again.
void RemoveOffscreenRenderer();

// Every control shown: its widget is shown at the model's place, inside its parent.
void ExpectWidgetsWhereTheModelPlacesThem(const Form& form, const std::string& shot);
// No caption wider than the control that shows it.
void ExpectNoTextCutOff(const Form& form, const std::string& shot);
// Grabs the window into <shot>.png in the screenshot folder.
void SaveScreenshot(const Form& form, const std::string& shot);

}  // namespace forms::qt::testing
