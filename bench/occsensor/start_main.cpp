// TorvaOccSensor as the start-up benchmark runs it: the program itself (Qt windows when
// QT_QPA_PLATFORM is set, the scripted desktop otherwise) with a user who closes the window as
// soon as it is shown. It ends with 0 only when the window was shown with the parameters read.
#include "framework/host/RunPlugIn.h"
#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/desktop.h"
#include "platform/forms/text_box.h"
#include "plugins/occsensor/occsensor_program.h"
#include "plugins/occsensor/tour/scripted_user.h"

int main(int argc, char** argv) {
    const forms::Desktop desktop(argc, argv);
    bool read = false;
    const frame_testing::ScriptedUser user(occsensor::MainWindow(), [&read](OccSensorWindow& window) {
        // The debounce box is the last one the read fills.
        read = window.Parameters() && !window.Item<forms::TextBox>("TextBox", 2).Text().empty();
        window.VQButtonLine->UserCancel();
    });
    const int status = host::RunPlugIn(argc, argv, occsensor::Program());
    return status == 0 && read ? 0 : 1;
}
