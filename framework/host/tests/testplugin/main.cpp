// The test plug-in program: the test device layer on the host, as a plug-in program is built.
#include <cstdlib>

#include "framework/host/RunPlugIn.h"
#include "framework/host/tests/testplugin/test_device_layer.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/ui_services.h"

int main(int argc, char** argv) {
    forms::SetUi(std::make_shared<forms::ScriptedUi>());
    if (const char* log = std::getenv("TORVA_TEST_PLUGIN_LOG")) test_plugin::SetCallLog(log);
    return host::RunPlugIn(argc, argv, test_plugin::Program());
}
