#pragma once

#include <cstdint>
#include <memory>

#include "platform/forms/tab_strip.h"

class cTabStrips;

// The program state that the window frame keeps: which page and strip are shown and the tab
// snapshot of the window. The rest of the program's globals are the host's.
namespace M_PlugIn_Declarations {

// Key number of the page frame shown (the help context is this plus 1000).
extern int16_t gintPageIndex;
// The snapshot of the window's tab strips, made when the window is laid out.
extern std::shared_ptr<cTabStrips> gobjTabStrips;
// The tab strip shown; empty until the first strip is shown.
extern std::weak_ptr<forms::TabStrip> gobjCurrentTabStrip;

// Back to the start state (for tests).
void ResetFrameGlobals();

}  // namespace M_PlugIn_Declarations
