/*
 * Builds one device layer for the switch window from the declared names, version 1.0.0, the
 * command table initialiser and the text table. The program, its main window and its reset all go
 * through that layer.
 */
#include "plugins/switch/switch_program.h"

#include "framework/window/device_layer.h"
#include "plugins/switch/switch_declarations.h"
#include "string_tables/switch_texts.h"

namespace switch_plugin {

namespace {

DeviceLayer<SwitchWindow>& Layer() {
    namespace specific = M_PlugInSpecific_Declarations;
    // A function-local static: the layer is made on the first call to any of the three functions
    // below, and all of them share it afterwards.
    static DeviceLayer<SwitchWindow> layer({.ProjectName = specific::kProjectName,
                                            .ProductName = specific::kProductName,
                                            .ApplicationClassId = specific::kClassId,
                                            .HelpSection = specific::kHelpSection,
                                            .Major = 1,
                                            .Minor = 0,
                                            .Revision = 0,
                                            .InitCommandTable = specific::InitCommandTable,
                                            .Texts = &string_tables::switch_texts()});
    return layer;
}

}  // namespace

host::PlugInProgram Program() { return Layer().Program(); }

std::shared_ptr<SwitchWindow> MainWindow() { return Layer().MainWindow(); }

void ResetMainWindow() { Layer().ResetMainWindow(); }

}  // namespace switch_plugin
