#include "plugins/constlight/constlight_program.h"

#include "framework/host/M_Resources.h"
#include "framework/window/M_Resources_Window.h"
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
    M_Resources::SetStringTables({&string_tables::constlight_texts(), &M_Resources::FrameTexts()});
    host::PlugInProgram program;
    program.ProjectName = specific::kProjectName;
    program.ProductName = specific::kProductName;
    program.Major = 1;
    program.Minor = 2;
    program.Revision = 1030;
    program.ApplicationClassId = specific::kClassId;
    program.HelpSection = specific::kHelpSection;
    program.InitCommandTable = specific::InitCommandTable;
    AttachFrame(program, [] { return std::static_pointer_cast<frmMain>(MainWindow()); });
    return program;
}

}  // namespace constlight
