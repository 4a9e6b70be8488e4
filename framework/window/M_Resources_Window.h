#pragma once

#include "framework/host/M_Resources.h"
#include "platform/forms/button_bar.h"
#include "platform/forms/button_line.h"
#include "platform/forms/form.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/string_table.h"
#include "libs/errmng/VQ_ErrMng.h"

// The loaders that fill the main window's bars with their texts; the text look-up itself is the
// host's, in the same module.
namespace M_Resources {

// The texts of the window frame that every program shares; a program puts its own table first.
const forms::StringTable& FrameTexts();

// Captions of the menu bar's tools, band by band, then the bar takes them into its layout. An
// error goes to the error manager (module "frmMain"), whose answer decides how the loader goes on.
void LoadResStringsToMenu(forms::MenuBar& ActiveBar, VQ_ErrMng* errors);
// Images 200 to 204 into the bar's large-image list (missing ones skipped); each group's caption
// and each button's caption, tool tip and image from the text id in its tag.
void LoadResStringsToButtonBar(forms::ButtonBar& Bar);
// OK, Cancel and Apply of the button line.
void LoadResStringsToButtonLine(forms::ButtonLine& Line);

}  // namespace M_Resources
