#include "plugins/cmdmodule/cmdmodule_program.h"

#include "framework/window/device_layer.h"
#include "plugins/cmdmodule/cmdmodule_declarations.h"
#include "string_tables/cmdmodule_texts.h"

namespace cmdmodule {

namespace {

DeviceLayer<CmdModuleWindow>& Layer() {
    namespace specific = M_PlugInSpecific_Declarations;
    static DeviceLayer<CmdModuleWindow> layer({.ProjectName = specific::kProjectName,
                                               .ProductName = specific::kProductName,
                                               .ApplicationClassId = specific::kClassId,
                                               .HelpSection = specific::kHelpSection,
                                               .Major = 1,
                                               .Minor = 0,
                                               .Revision = 1,
                                               .InitCommandTable = specific::InitCommandTable,
                                               .Texts = &string_tables::cmdmodule_texts()});
    return layer;
}

}  // namespace

host::PlugInProgram Program() { return Layer().Program(); }

std::shared_ptr<CmdModuleWindow> MainWindow() { return Layer().MainWindow(); }

void ResetMainWindow() { Layer().ResetMainWindow(); }

}  // namespace cmdmodule
