/*
 * Creates the plug-in's single DeviceLayer on first use and exposes its program, its main window
 * and a way to reset that window. All three public functions go through Layer(), so they share one
 * layer and one window.
 */
#include "plugins/constlight/constlight_program.h"

#include "framework/window/device_layer.h"
#include "plugins/constlight/constlight_declarations.h"
#include "string_tables/constlight_texts.h"

namespace constlight {

namespace {

DeviceLayer<ConstLightWindow>& Layer() {
    namespace specific = M_PlugInSpecific_Declarations;
    // A function-local static, built on the first call, with version 1.2.1030 and a callback that
    // clears gblnAppDependent.
    static DeviceLayer<ConstLightWindow> layer(
        {.ProjectName = specific::kProjectName,
         .ProductName = specific::kProductName,
         .ApplicationClassId = specific::kClassId,
         .HelpSection = specific::kHelpSection,
         .Major = 1,
         .Minor = 2,
         .Revision = 1030,
         .InitCommandTable = specific::InitCommandTable,
         .Texts = &string_tables::constlight_texts()},
        [] { M_PlugInSpecific_Declarations::gblnAppDependent = false; });
    return layer;
}

}  // namespace

host::PlugInProgram Program() { return Layer().Program(); }

std::shared_ptr<ConstLightWindow> MainWindow() { return Layer().MainWindow(); }

void ResetMainWindow() { Layer().ResetMainWindow(); }

}  // namespace constlight
