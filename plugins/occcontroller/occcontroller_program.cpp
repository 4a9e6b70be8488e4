#include "plugins/occcontroller/occcontroller_program.h"

#include "framework/window/frame_program.h"
#include "plugins/occcontroller/occcontroller_declarations.h"
#include "string_tables/occcontroller_texts.h"

namespace occcontroller {

namespace {

std::shared_ptr<OccControllerWindow> window;

}  // namespace

std::shared_ptr<OccControllerWindow> MainWindow() {
    if (!window) window = std::make_shared<OccControllerWindow>();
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
                               .Revision = 100,
                               .InitCommandTable = specific::InitCommandTable,
                               .Texts = &string_tables::occcontroller_texts()},
                              [] { return std::static_pointer_cast<frmMain>(MainWindow()); });
}

}  // namespace occcontroller
