#include "plugins/cmdmodule/cmdmodule_program.h"

#include "framework/host/M_Resources.h"
#include "framework/window/M_Resources_Window.h"
#include "framework/window/frame_program.h"
#include "plugins/cmdmodule/cmdmodule_declarations.h"
#include "string_tables/cmdmodule_texts.h"

namespace cmdmodule {

namespace {

std::shared_ptr<CmdModuleWindow> window;

}  // namespace

std::shared_ptr<CmdModuleWindow> MainWindow() {
    if (!window) window = std::make_shared<CmdModuleWindow>();
    return window;
}

void ResetMainWindow() { window.reset(); }

host::PlugInProgram Program() {
    namespace specific = M_PlugInSpecific_Declarations;
    M_Resources::SetStringTables({&string_tables::cmdmodule_texts(), &M_Resources::FrameTexts()});
    host::PlugInProgram program;
    program.ProjectName = specific::kProjectName;
    program.ProductName = specific::kProductName;
    program.Major = 1;
    program.Minor = 0;
    program.Revision = 1;
    program.ApplicationClassId = specific::kClassId;
    program.HelpSection = specific::kHelpSection;
    program.InitCommandTable = specific::InitCommandTable;
    AttachFrame(program, [] { return std::static_pointer_cast<frmMain>(MainWindow()); });
    return program;
}

}  // namespace cmdmodule
