#include "framework/window/frame_globals.h"

#include "framework/window/cTabStrips.h"

namespace M_PlugIn_Declarations {

int16_t gintPageIndex = 0;
std::shared_ptr<cTabStrips> gobjTabStrips;
std::weak_ptr<forms::TabStrip> gobjCurrentTabStrip;

void ResetFrameGlobals() {
    gintPageIndex = 0;
    gobjTabStrips.reset();
    gobjCurrentTabStrip.reset();
}

}  // namespace M_PlugIn_Declarations
