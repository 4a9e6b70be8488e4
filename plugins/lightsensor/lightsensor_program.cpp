#include "plugins/lightsensor/lightsensor_program.h"

#include "framework/window/device_layer.h"
#include "plugins/lightsensor/lightsensor_declarations.h"
#include "string_tables/lightsensor_texts.h"

namespace lightsensor {

namespace {

DeviceLayer<LightSensorWindow>& Layer() {
    namespace specific = M_PlugInSpecific_Declarations;
    static DeviceLayer<LightSensorWindow> layer({.ProjectName = specific::kProjectName,
                                                 .ProductName = specific::kProductName,
                                                 .ApplicationClassId = specific::kClassId,
                                                 .HelpSection = specific::kHelpSection,
                                                 .Major = 1,
                                                 .Minor = 0,
                                                 .Revision = 100,
                                                 .InitCommandTable = specific::InitCommandTable,
                                                 .Texts = &string_tables::lightsensor_texts()},
                                                M_PlugInSpecific_Declarations::Reset);
    return layer;
}

}  // namespace

host::PlugInProgram Program() { return Layer().Program(); }

std::shared_ptr<LightSensorWindow> MainWindow() { return Layer().MainWindow(); }

void ResetMainWindow() { Layer().ResetMainWindow(); }

}  // namespace lightsensor
