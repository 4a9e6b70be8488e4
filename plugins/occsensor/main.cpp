// The occupancy sensor plug-in program. With a display (or QT_QPA_PLATFORM set) its windows are
// real Qt windows; without one it runs on the scripted desktop services, headless.
#include <QApplication>
#include <cstdlib>
#include <memory>

#include "framework/host/RunPlugIn.h"
#include "platform/forms/qt/renderer.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/ui_services.h"
#include "plugins/occsensor/occsensor_program.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<QApplication> app;
    if (HasDisplay()) {
        app = std::make_unique<QApplication>(argc, argv);
        forms::qt::InstallRenderer();
    } else {
        forms::SetUi(std::make_shared<forms::ScriptedUi>());
    }
    const int status = host::RunPlugIn(argc, argv, occsensor::Program());
    if (app) forms::qt::RemoveRenderer();
    return status;
}
