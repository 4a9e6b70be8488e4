#include "plugins/occcontroller/OccControllerMonitoring.h"

#include "framework/host/M_PlugIn_Declarations.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "platform/runtime/error_scope.h"

namespace decl = M_PlugIn_Declarations;

void OccControllerMonitoring::FetchNVs() {
    if (decl::gobjErrMng) decl::gobjErrMng->VqCallStack("[M_PlugIn] Public Sub FetchCPs()");
    if (nvs_fetched_) return;
    runtime::ErrorScope scope(decl::gobjErrMng.get(), "M_PlugInSpecific", "FetchNVs");
    scope.Step(10, [&] { nvs_fetched_ = true; });
}

void OccControllerMonitoring::SetMonitoring(bool) {}

void OccControllerMonitoring::mobjMonitorPoints_NvUpdate(const std::string&, const std::string&) {}

void OccControllerMonitoring::mobjMonitorPoints_CommunicationFailed(cMonitorPoint&) {}
