#include "plugins/occsensor/occsensor_program.h"

#include "framework/window/device_layer.h"
#include "plugins/occsensor/occsensor_declarations.h"
#include "string_tables/occsensor_texts.h"

namespace occsensor {

namespace {

DeviceLayer<OccSensorWindow>& Layer() {
    namespace specific = M_PlugInSpecific_Declarations;
    static DeviceLayer<OccSensorWindow> layer({.ProjectName = specific::kProjectName,
                                               .ProductName = specific::kProductName,
                                               .ApplicationClassId = specific::kClassId,
                                               .HelpSection = specific::kHelpSection,
                                               .Major = 1,
                                               .Minor = 3,
                                               .Revision = 1100,
                                               .InitCommandTable = specific::InitCommandTable,
                                               .Texts = &string_tables::occsensor_texts()});
    return layer;
}

}  // namespace

host::PlugInProgram Program() { return Layer().Program(); }

std::shared_ptr<OccSensorWindow> MainWindow() { return Layer().MainWindow(); }

void ResetMainWindow() { Layer().ResetMainWindow(); }

}  // namespace occsensor
