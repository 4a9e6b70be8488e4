#include "plugins/lightsensor/lightsensor_program.h"

#include "framework/window/frame_program.h"
#include "plugins/lightsensor/lightsensor_declarations.h"
#include "string_tables/lightsensor_texts.h"

namespace lightsensor {

namespace {

std::shared_ptr<LightSensorWindow> window;

}  // namespace

std::shared_ptr<LightSensorWindow> MainWindow() {
    if (!window) window = std::make_shared<LightSensorWindow>();
    return window;
}

void ResetMainWindow() {
    window.reset();
    M_PlugInSpecific_Declarations::Reset();
}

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
                               .Texts = &string_tables::lightsensor_texts()},
                              [] { return std::static_pointer_cast<frmMain>(MainWindow()); });
}

}  // namespace lightsensor
