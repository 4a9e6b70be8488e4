#pragma once

#include "framework/host/PlugInProgram.h"

namespace host {

// The whole of a plug-in program's main(): "/regserver" and "/unregserver" write and remove the
// program's automation server entries; a start as an automation server serves its client until
// the client lets go; any other start reads the command line (M_PlugIn::Main) and runs until no
// window is loaded. Answers the program's exit status: 0 when the start did its work, 1 when it
// failed (host::StartFailed) or an error ended the program.
int RunPlugIn(int argc, char** argv, PlugInProgram program);

}  // namespace host
