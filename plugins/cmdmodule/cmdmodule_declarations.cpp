#include "plugins/cmdmodule/cmdmodule_declarations.h"

#include "framework/host/M_PlugIn_Declarations.h"

namespace M_PlugInSpecific_Declarations {

void InitCommandTable() {
    M_PlugIn_Declarations::SetLonMarkObjectCommand(1, 13, 1800, 1801);
    M_PlugIn_Declarations::SetLonMarkObjectCommand(3, 21, 1803, 1804);
}

}  // namespace M_PlugInSpecific_Declarations
