#include "plugins/occcontroller/occcontroller_declarations.h"

#include "framework/host/M_PlugIn_Declarations.h"

namespace M_PlugInSpecific_Declarations {

void InitCommandTable() { M_PlugIn_Declarations::SetLonMarkObjectCommand(1, 13, 1800, 1801); }

}  // namespace M_PlugInSpecific_Declarations
