#include "plugins/lightsensor/lightsensor_program.h"

#include "framework/host/M_Resources.h"
#include "framework/window/M_Resources_Window.h"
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
    M_Resources::SetStringTables({&string_tables::lightsensor_texts(), &M_Resources::FrameTexts()});
    host::PlugInProgram program;
    program.ProjectName = specific::kProjectName;
    program.ProductName = specific::kProductName;
    program.Major = 1;
    program.Minor = 0;
    program.Revision = 100;
    program.ApplicationClassId = specific::kClassId;
    program.HelpSection = specific::kHelpSection;
    program.InitCommandTable = specific::InitCommandTable;
    AttachFrame(program, [] { return std::static_pointer_cast<frmMain>(MainWindow()); });
    return program;
}

}  // namespace lightsensor
