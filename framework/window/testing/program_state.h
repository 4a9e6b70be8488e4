#pragma once

#include <functional>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/window/M_Controls.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/profile/file_cache.h"

namespace frame_testing {

// Back to a program that has not started, for the tests and benchmarks that start a plug-in
// again in one process: no forms, no main window (`ResetMainWindow` forgets the device layer's),
// the host's and the frame's state as at start, nothing queued, no file parsed yet (so that an
// INI file a test has just rewritten is read as a new program would read it).
inline void ForgetProgramState(const std::function<void()>& ResetMainWindow) {
    forms::ResetForms();
    ResetMainWindow();
    M_PlugIn_Declarations::Reset();
    M_PlugIn::ResetEnding();
    M_LNS_Utilities::ResetDeviceTestCache();
    M_Resources::ResetResources();
    M_Controls::ResetFrameLayout();
    M_Controls::ResetLogLines();
    forms::ResetEventLoop();
    profile::ProfileCache::Instance().Clear();
}

}  // namespace frame_testing
