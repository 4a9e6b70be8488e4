// The constant light controller's window re-laid after a mode change, headless: ArrangeForMode
// followed by SetControls on the program opened on each demo controller, as the mode list's
// Click runs them. Typing must never wait for it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_home.h"
#include "bench/bench_program.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParams.h"
#include "plugins/constlight/constlight_program.h"

namespace {

void BM_ArrangeAndSetControlsAfterModeChange(benchmark::State& state) {
    BenchHome home;
    BenchHome::CreateDemoNetwork(DEMO_NETWORK);
    std::filesystem::copy_file(CONSTLIGHT_INI, home.ProgramDir() / "TorvaConstLightCtrl.ini");
    // ConstLight 1 is of the application-dependent template, ConstLight 2 not.
    BenchProgram program(constlight::Program, constlight::ResetMainWindow,
                         "TorvaConstLightCtrl/CLASSID:28/COMMANDID:13/OBJECTNAME:Demo\\Demo\\Building.Floor1\\ConstLight " +
                             std::to_string(state.range(0)) + "\\Constant Light Controller");
    auto window = constlight::MainWindow();
    if (!program.Message().empty()) return state.SkipWithError(("the program said: " + program.Message()).c_str());
    if (!window || !window->Parameters()) return state.SkipWithError("the program did not read the controller");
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

BENCHMARK(BM_ArrangeAndSetControlsAfterModeChange)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
