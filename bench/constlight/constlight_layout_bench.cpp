// The constant light controller's window re-laid after a mode change, headless: ArrangeForMode
// followed by SetControls on the program opened on the demo controller, as the mode list's
// Click runs them. Typing must never wait for it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/bench_home.h"
#include "framework/host/M_PlugIn.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParams.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/ui_services.h"
#include "plugins/constlight/constlight_program.h"

namespace {

void BM_ArrangeAndSetControlsAfterModeChange(benchmark::State& state) {
    BenchHome home;
    BenchHome::CreateDemoNetwork(DEMO_NETWORK);
    std::filesystem::copy_file(CONSTLIGHT_INI, home.ProgramDir() / "TorvaConstLightCtrl.ini");
    forms::SetUi(std::make_shared<forms::ScriptedUi>());
    host::SetProgram(constlight::Program());
    M_PlugIn::Main(
        "TorvaConstLightCtrl/CLASSID:28/COMMANDID:13/OBJECTNAME:Demo\\Demo\\Building.Floor1\\ConstLight 2\\Constant "
        "Light Controller");
    auto window = constlight::MainWindow();
    if (!window->Parameters()) {
        state.SkipWithError("the program did not read the controller");
        return;
    }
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
    forms::ResetForms();
    forms::SetUi(nullptr);
}

BENCHMARK(BM_ArrangeAndSetControlsAfterModeChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
