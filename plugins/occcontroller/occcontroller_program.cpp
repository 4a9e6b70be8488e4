#include "plugins/occcontroller/occcontroller_program.h"

#include "framework/window/device_layer.h"
#include "plugins/occcontroller/occcontroller_declarations.h"
#include "string_tables/occcontroller_texts.h"

namespace occcontroller {

namespace {

DeviceLayer<OccControllerWindow>& Layer() {
    namespace specific = M_PlugInSpecific_Declarations;
    static DeviceLayer<OccControllerWindow> layer({.ProjectName = specific::kProjectName,
                                                   .ProductName = specific::kProductName,
                                                   .ApplicationClassId = specific::kClassId,
                                                   .HelpSection = specific::kHelpSection,
                                                   .Major = 1,
                                                   .Minor = 0,
                                                   .Revision = 100,
                                                   .InitCommandTable = specific::InitCommandTable,
                                                   .Texts = &string_tables::occcontroller_texts()});
    return layer;
}

}  // namespace

host::PlugInProgram Program() { return Layer().Program(); }

std::shared_ptr<OccControllerWindow> MainWindow() { return Layer().MainWindow(); }

void ResetMainWindow() { Layer().ResetMainWindow(); }

}  // namespace occcontroller
