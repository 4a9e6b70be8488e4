/*
 * Writes and removes this program's plug-in registration entry through the shared registrar
 * object. Register fills the registrar's fields before WriteEntry: the project, class name, three
 * resource texts, the scope of command slot 1 and the version string. Unregister sets only the
 * project name before RemoveEntry. Each runs as step 50001 of its own error scope, so a missing
 * registrar raises object-not-set inside that step.
 */
#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/host/PlugInProgram.h"
#include "framework/host/host_steps.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/utilities/PlugInRegistrar.h"
#include "platform/runtime/error_scope.h"

using namespace M_PlugIn_Declarations;

namespace M_LNS_Utilities {

void Register() {
    host::Trace("[M_PlugIn] Public Sub Register()");
    runtime::ErrorScope scope(gobjErrMng.get(), "M_PlugIn", "Register");
    scope.Step(50001, [] {
        if (!gobjPlugInRegistrar) runtime::Raise(runtime::err::ObjectNotSet);
        auto& registrar = *gobjPlugInRegistrar;
        registrar.ProjectName = host::Program().ProjectName;
        registrar.ClassName = "Application";
        registrar.PlugInName = M_Resources::gLoadResString(1801);
        registrar.LcaVersion = "2.00";
        registrar.ManufacturerName = M_Resources::gLoadResString(1802);
        registrar.Description = M_Resources::gLoadResString(1809);
        // Only slot 1's scope is registered, written as decimal text; scope 4 becomes "4".
        registrar.ScopeText = std::to_string(gudtCommands(1).Scope);
        // InitApp step 50006 builds this text; before that it holds whatever the global holds,
        // which is empty after Reset.
        registrar.PlugInVersion = gstrVersion;
        (void)registrar.WriteEntry();
    });
}

void Unregister() {
    host::Trace("[M_PlugIn] Public Sub Unregister()");
    runtime::ErrorScope scope(gobjErrMng.get(), "M_PlugIn", "Unregister");
    scope.Step(50001, [] {
        if (!gobjPlugInRegistrar) runtime::Raise(runtime::err::ObjectNotSet);
        // The project name is the only field set before removing.
        gobjPlugInRegistrar->ProjectName = host::Program().ProjectName;
        gobjPlugInRegistrar->RemoveEntry();
    });
}

}  // namespace M_LNS_Utilities
