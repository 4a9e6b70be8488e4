/*
 * Binds a monitor point collection to the object server and routes its two callbacks to the
 * derived class's handlers. The main window is held weakly, so it may close before the monitoring;
 * every access locks it again and raises when it has gone.
 */
#include "framework/window/cMonitoring.h"

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/window/frmMain.h"
#include "platform/forms/colors.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/errors.h"

namespace {
constexpr int16_t kCommunicationFailed = 1528;
}

cMonitoring::cMonitoring(const std::shared_ptr<frmMain>& Window)
    : mobjMonitorPoints(cMonitorPoints::Create()), window_(Window) {
    mobjMonitorPoints->ObjectServer(M_PlugIn_Declarations::gobjObjectServer);
    // Both lambdas capture this, which is why the destructor clears them.
    mobjMonitorPoints->NvUpdate = [this](const std::string& MonitorPointName, const std::string& Value) {
        mobjMonitorPoints_NvUpdate(MonitorPointName, Value);
    };
    mobjMonitorPoints->CommunicationFailed = [this](cMonitorPoint& MonitorPoint) {
        mobjMonitorPoints_CommunicationFailed(MonitorPoint);
    };
}

// Whoever still holds the collection gets no more calls into this object.
cMonitoring::~cMonitoring() {
    mobjMonitorPoints->NvUpdate = nullptr;
    mobjMonitorPoints->CommunicationFailed = nullptr;
}

frmMain& cMonitoring::Window() const {
    // Locked on every call: a window closed since the last call raises instead of being used.
    auto window = window_.lock();
    if (!window) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the monitoring's window has gone");
    return *window;
}

void cMonitoring::ShowMonitorBox(int16_t Index, bool Live) const {
    auto& box = Window().Item<forms::TextBox>("TextBox", Index);
    box.SetEnabled(Live);
    box.SetBackColor(Live ? forms::color::WindowBackground : forms::color::ButtonFace);
    // Only an idle box is emptied; a box made live keeps its text until the next value.
    if (!Live) box.SetText("");
}

void cMonitoring::ShowCommunicationFailed() {
    forms::MsgBox(M_Resources::gLoadResString(kCommunicationFailed), forms::msgbox::Exclamation, forms::AppTitle());
}
