#pragma once

#include <string>

namespace forms {
class Form;
}

// Checks of a form shown in a real Qt window against its model, for every window a program
// shows: each control stands where the model places it, and each text fits the widget that
// shows it, measured with the font the widget draws in. Screenshots stay behind as artefacts.
namespace forms::qt {

// Every control shown has its widget at the model's place, inside its parent (menu bars, which
// Qt lays out itself, aside); a menu bar shows the model's tools with their captions,
// availability and check marks; no frame draws its border or caption under a control.
void ExpectWidgetsWhereTheModelPlacesThem(const Form& form, const std::string& shot);
// No caption, text or list entry wider than the room its widget gives it.
void ExpectNoTextCutOff(const Form& form, const std::string& shot);
// Grabs the window into <shot>.png in the screenshot folder.
void SaveScreenshot(const Form& form, const std::string& shot);
// The three above.
void CheckWindow(const Form& form, const std::string& shot);

}  // namespace forms::qt
