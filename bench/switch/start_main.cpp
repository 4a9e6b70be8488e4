// TorvaSwitch as the start-up benchmark runs it: the program itself (Qt windows when
// QT_QPA_PLATFORM is set, the scripted desktop otherwise) with a user who closes the window as
// soon as it is shown. It ends with 0 only when the window was shown with the parameters read.
#include "framework/host/RunPlugIn.h"
#include "framework/window/testing/ScriptedUser.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/desktop.h"
#include "plugins/switch/switch_program.h"

int main(int argc, char** argv) {
    const forms::Desktop desktop(argc, argv);
    bool read = false;
    const frame_testing::ScriptedUser user(switch_plugin::MainWindow(), [&read](frmMain& window) {
        // The LED list of button 2 is among the last the read fills.
        read = window.Parameters() && window.Item<forms::ComboBox>("ComboBox", 15).ListIndex() >= 0;
        window.VQButtonLine->UserCancel();
    });
    const int status = host::RunPlugIn(argc, argv, switch_plugin::Program());
    return status == 0 && read ? 0 : 1;
}
