#include "plugins/switch/switch_program.h"

#include "framework/window/frame_program.h"
#include "plugins/switch/switch_declarations.h"
#include "string_tables/switch_texts.h"

namespace switch_plugin {

namespace {

std::shared_ptr<SwitchWindow> window;

}  // namespace

std::shared_ptr<SwitchWindow> MainWindow() {
    if (!window) window = std::make_shared<SwitchWindow>();
    return window;
}

void ResetMainWindow() { window.reset(); }

host::PlugInProgram Program() {
    namespace specific = M_PlugInSpecific_Declarations;
    return DeviceLayerProgram({.ProjectName = specific::kProjectName,
                               .ProductName = specific::kProductName,
                               .ApplicationClassId = specific::kClassId,
                               .HelpSection = specific::kHelpSection,
                               .Major = 1,
                               .Minor = 0,
                               .Revision = 0,
                               .InitCommandTable = specific::InitCommandTable,
                               .Texts = &string_tables::switch_texts()},
                              [] { return std::static_pointer_cast<frmMain>(MainWindow()); });
}

}  // namespace switch_plugin
