#pragma once

#include <cstdint>

#include "platform/forms/menu_bar.h"

class frmMain;

// The menu bar's dispatcher: a click on a tool runs its command, by the tool's name; and the
// tools a command mode does not offer are hidden.
namespace M_Controls {

// Runs the command of `Tool` of `Form`'s menu bar; tools that only open a band do nothing.
void MenuToolClick(frmMain& Form, forms::MenuTool& Tool);
// Hides the parameter tools of the File band in modes 2, 3 and 4, and the help tools "Manual"
// and "AppDoc" (with their separator) in every mode: help opens with F1. The host marks those
// two available when their files exist, which does not show them.
void HideMenuTools(forms::MenuBar& Bar, int32_t Mode);
// Hides the File band's tools that read, write, load, save or copy the parameter set, with
// their separators: in the modes that edit no parameters, and in a standalone start, which has
// no device and no parameter set.
void HideParameterTools(forms::MenuBar& Bar);
// Checks the tool of the Language band whose tag is `Language` (the offset the plug-ins start
// in) and clears the others.
void MarkLanguage(forms::MenuBar& Bar, int16_t Language);

}  // namespace M_Controls
