#include "plugins/occsensor/occsensor_program.h"

#include "framework/host/M_Resources.h"
#include "framework/window/M_Resources_Window.h"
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
    M_Resources::SetProgramTexts(string_tables::occsensor_texts());
    host::PlugInProgram program;
    program.ProjectName = specific::kProjectName;
    program.ProductName = specific::kProductName;
    program.Major = 1;
    program.Minor = 3;
    program.Revision = 1100;
    program.ApplicationClassId = specific::kClassId;
    program.HelpSection = specific::kHelpSection;
    program.InitCommandTable = specific::InitCommandTable;
    AttachFrame(program, [] { return std::static_pointer_cast<frmMain>(MainWindow()); });
    return program;
}

}  // namespace occsensor
