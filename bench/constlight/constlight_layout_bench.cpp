// The constant light controller's window re-laid after a mode change, headless: ArrangeForMode
// followed by SetControls on the program opened on each demo controller, as the mode list's
// Click runs them. Typing must never wait for it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_home.h"
#include "framework/host/M_PlugIn.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParams.h"
#include "framework/window/testing/program_state.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/ui_services.h"
#include "plugins/constlight/constlight_program.h"

namespace {

// The benchmark library calls a benchmark several times in one process (to find the number of
// iterations, then to measure), so each call starts the program afresh and forgets it at the end,
// as a test does: a second start on the state of the first finds its network gone.
void BM_ArrangeAndSetControlsAfterModeChange(benchmark::State& state) {
    BenchHome home;
    BenchHome::CreateDemoNetwork(DEMO_NETWORK);
    std::filesystem::copy_file(CONSTLIGHT_INI, home.ProgramDir() / "TorvaConstLightCtrl.ini");
    auto ui = std::make_shared<forms::ScriptedUi>();
    forms::SetUi(ui);
    host::SetProgram(constlight::Program());
    // ConstLight 1 is of the application-dependent template, ConstLight 2 not.
    M_PlugIn::Main("TorvaConstLightCtrl/CLASSID:28/COMMANDID:13/OBJECTNAME:Demo\\Demo\\Building.Floor1\\ConstLight " +
                   std::to_string(state.range(0)) + "\\Constant Light Controller");
    auto window = constlight::MainWindow();
    if (!ui->MessageBoxes.empty()) {
        state.SkipWithError(("the program said: " + ui->MessageBoxes.front().Prompt).c_str());
    } else if (!window->Parameters()) {
        state.SkipWithError("the program did not read the controller");
    } else {
        auto mode = window->Parameters()->ComboBoxParameterByName("CtrlMode");
        int32_t value = 0;
        for (auto _ : state) {
            value = 1 - value;
            window->mblnNoEvents = true;
            mode->SetValue(value);
            window->mblnNoEvents = false;
            window->ArrangeForMode(value, 2);
            window->SetControls();
        }
    }
    M_PlugIn::EndApp();
    frame_testing::ForgetProgramState(constlight::ResetMainWindow);
    forms::SetUi(nullptr);
}

BENCHMARK(BM_ArrangeAndSetControlsAfterModeChange)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
