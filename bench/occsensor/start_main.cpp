// TorvaOccSensor as the start-up benchmark runs it: the program itself (Qt windows when
// QT_QPA_PLATFORM is set, the scripted desktop otherwise) with a user who closes the window as
// soon as it is shown. It ends with 0 only when the window was shown with the parameters read.
#include <QApplication>

#include <cstdlib>
#include <memory>

#include "framework/host/RunPlugIn.h"
#include "platform/forms/qt/renderer.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_services.h"
#include "plugins/occsensor/occsensor_program.h"
#include "plugins/occsensor/tour/scripted_user.h"

int main(int argc, char** argv) {
    std::unique_ptr<QApplication> app;
    if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform && *platform) {
        app = std::make_unique<QApplication>(argc, argv);
        forms::qt::InstallRenderer();
    } else {
        forms::SetUi(std::make_shared<forms::ScriptedUi>());
    }
    bool read = false;
    const occsensor::ScriptedUser user([&read](OccSensorWindow& window) {
        // The debounce box is the last one the read fills.
        read = window.Parameters() && !window.Item<forms::TextBox>("TextBox", 2).Text().empty();
        window.VQButtonLine->UserCancel();
    });
    const int status = host::RunPlugIn(argc, argv, occsensor::Program());
    if (app) forms::qt::RemoveRenderer();
    return status == 0 && read ? 0 : 1;
}
