#include "plugins/switch/switch_program.h"

#include "framework/host/M_Resources.h"
#include "framework/window/M_Resources_Window.h"
#include "framework/window/frame_program.h"
#include "plugins/switch/switch_declarations.h"
#include "string_tables/switch_texts.h"

namespace switch_plugin {

namespace {

std::shared_ptr<SwitchWindow> window;

}  // namespace

std::shared_ptr<SwitchWindow> MainWindow() {
    if (!window) window = std::make_shared<SwitchWindow>();
    return window;
}

void ResetMainWindow() { window.reset(); }

host::PlugInProgram Program() {
    namespace specific = M_PlugInSpecific_Declarations;
    M_Resources::SetProgramTexts(string_tables::switch_texts());
    host::PlugInProgram program;
    program.ProjectName = specific::kProjectName;
    program.ProductName = specific::kProductName;
    program.Major = 1;
    program.Minor = 0;
    program.Revision = 0;
    program.ApplicationClassId = specific::kClassId;
    program.HelpSection = specific::kHelpSection;
    program.InitCommandTable = specific::InitCommandTable;
    AttachFrame(program, [] { return std::static_pointer_cast<frmMain>(MainWindow()); });
    return program;
}

}  // namespace switch_plugin
