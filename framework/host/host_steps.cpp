#include "framework/host/host_steps.h"

#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/splash/VQ_SplScr.h"
#include "libs/utilities/LnsConnector.h"

namespace host {

void Trace(const std::string& text) {
    if (M_PlugIn_Declarations::gobjErrMng) M_PlugIn_Declarations::gobjErrMng->VqCallStack(text);
}

void SplashStatus(const std::string& text) {
    if (M_PlugIn_Declarations::gobjSplash) M_PlugIn_Declarations::gobjSplash->VqSplashLicense3Text(text);
}

void CloseChain() {
    using namespace M_PlugIn_Declarations;
    if (!gobjLnsConnector) return;
    gobjLnsConnector->CloseAll(gobjObjectServer, gobjNetworks, gobjNetwork, gobjSystems, gobjSystem,
                               gobjSubsystems, gobjSubsystem, gobjAppDevices, gobjAppDevice,
                               gobjLonMarkObjects, gobjLonMarkObject);
}

namespace {
bool start_failed = false;
}  // namespace

void EndProgram() {
    MarkStartFailed();
    // A start that could not do its work has shown nobody a value to edit: whatever its window's
    // build marked as changed is no question for the user on the way out.
    M_PlugIn_Declarations::gblnParametersChanged = false;
    M_PlugIn_Declarations::gblnEnding = true;
    M_PlugIn::EndApp();
}

void MarkStartFailed() { start_failed = true; }
bool StartFailed() { return start_failed; }
void ResetStartFailed() { start_failed = false; }

}  // namespace host
