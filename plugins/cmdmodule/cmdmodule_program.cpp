#include "plugins/cmdmodule/cmdmodule_program.h"

#include "framework/window/frame_program.h"
#include "plugins/cmdmodule/cmdmodule_declarations.h"
#include "string_tables/cmdmodule_texts.h"

namespace cmdmodule {

namespace {

std::shared_ptr<CmdModuleWindow> window;

}  // namespace

std::shared_ptr<CmdModuleWindow> MainWindow() {
    if (!window) window = std::make_shared<CmdModuleWindow>();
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
                               .Revision = 1,
                               .InitCommandTable = specific::InitCommandTable,
                               .Texts = &string_tables::cmdmodule_texts()},
                              [] { return std::static_pointer_cast<frmMain>(MainWindow()); });
}

}  // namespace cmdmodule
