// The constant light controller plug-in program. With a display (or QT_QPA_PLATFORM set) its
// windows are real Qt windows; without one it runs on the scripted desktop services, headless.
#include "framework/host/RunPlugIn.h"
#include "platform/forms/desktop.h"
#include "plugins/constlight/constlight_program.h"

int main(int argc, char** argv) {
    const forms::Desktop desktop(argc, argv);
    return host::RunPlugIn(argc, argv, constlight::Program());
}
