#include "plugins/lightsensor/lightsensor_declarations.h"

#include "framework/host/M_PlugIn_Declarations.h"

namespace M_PlugInSpecific_Declarations {

int32_t glngReferenceLux = 0;

void InitCommandTable() {
    M_PlugIn_Declarations::SetLonMarkObjectCommand(1, 13, 1800, 1801);
    M_PlugIn_Declarations::SetLonMarkObjectCommand(2, 14, 1803, 1804);
    M_PlugIn_Declarations::SetLonMarkObjectCommand(3, 21, 1805, 1806);
}

void Reset() { glngReferenceLux = 0; }

}  // namespace M_PlugInSpecific_Declarations
