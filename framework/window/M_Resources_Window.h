#pragma once

#include <vector>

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

// The texts of the window frame that every program shares.
const forms::StringTable& FrameTexts();
// Every framework table, each text in one of them: the frame's, the parameter model's and the
// host's, in this order.
std::vector<const forms::StringTable*> FrameworkTexts();
// The program's chain: its own table first (it holds only its own texts), then every framework
// table. Each program sets it before its first text is loaded.
void SetProgramTexts(const forms::StringTable& own);

// Enters the frame's pictures among the program's binary resources: the splash picture (102),
// the about box's picture (103) and the page buttons' icons (200 to 204, in the order of the
// page kinds 1001 to 1005). A program with pictures of its own enters them afterwards.
void RegisterFramePictures();

// Captions of the menu bar's tools, band by band, then the bar takes them into its layout. An
// error goes to the error manager (module "frmMain"), whose answer decides how the loader goes on.
void LoadResStringsToMenu(forms::MenuBar& ActiveBar, VQ_ErrMng* errors);
// Images 200 to 204 into the bar's large-image list (missing ones skipped); each group's caption
// and each button's caption, tool tip and image from the text id in its tag.
void LoadResStringsToButtonBar(forms::ButtonBar& Bar);
// OK, Cancel and Apply of the button line.
void LoadResStringsToButtonLine(forms::ButtonLine& Line);

}  // namespace M_Resources
