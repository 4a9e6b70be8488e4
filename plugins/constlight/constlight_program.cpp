#include "plugins/constlight/constlight_program.h"

#include "framework/window/frame_program.h"
#include "plugins/constlight/constlight_declarations.h"
#include "string_tables/constlight_texts.h"

namespace constlight {

namespace {

std::shared_ptr<ConstLightWindow> window;

}  // namespace

std::shared_ptr<ConstLightWindow> MainWindow() {
    if (!window) window = std::make_shared<ConstLightWindow>();
    return window;
}

void ResetMainWindow() {
    window.reset();
    M_PlugInSpecific_Declarations::gblnAppDependent = false;
}

host::PlugInProgram Program() {
    namespace specific = M_PlugInSpecific_Declarations;
    return DeviceLayerProgram({.ProjectName = specific::kProjectName,
                               .ProductName = specific::kProductName,
                               .ApplicationClassId = specific::kClassId,
                               .HelpSection = specific::kHelpSection,
                               .Major = 1,
                               .Minor = 2,
                               .Revision = 1030,
                               .InitCommandTable = specific::InitCommandTable,
                               .Texts = &string_tables::constlight_texts()},
                              [] { return std::static_pointer_cast<frmMain>(MainWindow()); });
}

}  // namespace constlight
