#include "plugins/occsensor/occsensor_program.h"

#include "framework/window/frame_program.h"
#include "plugins/occsensor/occsensor_declarations.h"
#include "string_tables/occsensor_texts.h"

namespace occsensor {

namespace {

std::shared_ptr<OccSensorWindow> window;

}  // namespace

std::shared_ptr<OccSensorWindow> MainWindow() {
    if (!window) window = std::make_shared<OccSensorWindow>();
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
                               .Minor = 3,
                               .Revision = 1100,
                               .InitCommandTable = specific::InitCommandTable,
                               .Texts = &string_tables::occsensor_texts()},
                              [] { return std::static_pointer_cast<frmMain>(MainWindow()); });
}

}  // namespace occsensor
