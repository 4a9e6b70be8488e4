// One standard-function choice on the demo controller's channel (profile 21201), headless, from
// the list's Click to the four refilled type lists: with the table reader's cache warm (the
// choice the user makes again and again), and as the first choice after the window opened. Beside
// each its bare twin: the same table answers read straight from the reader, with no window, no
// rule and no type names. Then single warm table queries, each beside the reader's own read of
// the key the query asks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_home.h"
#include "framework/host/M_PlugIn.h"
#include "framework/host/PlugInProgram.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/window/testing/program_state.h"
#include "libs/inifile/vq_inifil.h"
#include "libs/utilities/FormUtility.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/collection.h"
#include "plugins/switch/SwitchConfiguration.h"
#include "plugins/switch/SwitchWindow.h"
#include "plugins/switch/cQD16.h"
#include "plugins/switch/switch_program.h"

namespace {

namespace decl = M_PlugIn_Declarations;

constexpr const char* kChannel = "TorvaSwitch/CLASSID:28/COMMANDID:13/OBJECTNAME:Demo\\Demo\\Building.Floor1\\Controller 1\\Channel 1";
// Two functions the channel offers whose commands allow different output types.
constexpr int32_t kToggle = 0;
constexpr int32_t kSwitchOff = 4;

// The program folder and the demo network, made once for the whole run.
class Program {
public:
    Program() {
        BenchHome::CreateDemoNetwork(DEMO_NETWORK);
        const std::filesystem::path source = SWITCH_SOURCE;
        for (const char* file : {"TorvaSwitch.ini", "TorvaSwitchTemplates.ini", "tables/QD16.ini", "tables/TLP.ini",
                                 "tables/RcDevices.ini"}) {
            std::filesystem::copy_file(source / file, home_.ProgramDir() / std::filesystem::path(file).filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        forms::SetUi(std::make_shared<forms::ScriptedUi>());
    }
    ~Program() {
        frame_testing::ForgetProgramState(switch_plugin::ResetMainWindow);
        forms::SetUi(nullptr);
    }

    // The switch opened on the channel in configure mode; null when it did not read the channel.
    std::shared_ptr<SwitchWindow> Open() const {
        frame_testing::ForgetProgramState(switch_plugin::ResetMainWindow);
        host::SetProgram(switch_plugin::Program());
        M_PlugIn::Main(kChannel);
        auto window = switch_plugin::MainWindow();
        return window && window->Configuration() && window->Configuration()->QD16() ? window : nullptr;
    }
    std::filesystem::path Table() const { return home_.ProgramDir() / "QD16.ini"; }

private:
    BenchHome home_;
};

Program& TheProgram() {
    static Program program;
    return program;
}

void Choose(SwitchWindow& window, int32_t function) {
    decl::gobjFormUtility->SelectComboItem(window.Item<forms::ComboBox>("ComboBox", 0), function);
}

// The keys the choice reads, straight from the reader: the output types of the commands, then
// the inputs' types of the output type the commands allow first.
void BareAnswers(VQ_IniFil& table, const std::string& first_event) {
    for (const std::string& event : {first_event, std::string("14")}) {
        benchmark::DoNotOptimize(table.VqIniGetString("SwitchEvents", "OutputNvTypesBySwitchEvent_" + event, 1));
    }
    benchmark::DoNotOptimize(table.VqIniGetString("21201", "InputPrimeValueTypesByOutputValueType_95", 1));
    for (int priority = 0; priority < 8; ++priority) {
        benchmark::DoNotOptimize(table.VqIniGetString(
            "21201", "InputSecValueTypesByOutputValueTypeAndPriority_95_" + std::to_string(priority), 1));
    }
}

void BM_StdFunctionChoiceWarm(benchmark::State& state) {
    auto window = TheProgram().Open();
    if (!window) return state.SkipWithError("the program did not read the channel");
    int32_t function = kToggle;
    for (auto _ : state) {
        function = function == kToggle ? kSwitchOff : kToggle;
        Choose(*window, function);
    }
}

void BM_StdFunctionChoiceWarm_Bare(benchmark::State& state) {
    VQ_IniFil table;
    table.IniFilename(TheProgram().Table().string());
    bool off = false;
    for (auto _ : state) {
        off = !off;
        BareAnswers(table, off ? "0" : "9");
    }
}

void BM_StdFunctionChoiceFirstAfterOpening(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = TheProgram().Open();
        if (!window) return state.SkipWithError("the program did not read the channel");
        state.ResumeTiming();
        Choose(*window, kSwitchOff);
    }
}

void BM_StdFunctionChoiceFirstAfterOpening_Bare(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        VQ_IniFil table;
        table.IniFilename(TheProgram().Table().string());
        state.ResumeTiming();
        BareAnswers(table, "0");
    }
}

// Single queries with the cache warm.
struct Queries {
    Queries() : qd16(TheProgram().Table().string()) {
        qd16.FptIndex(21201);
        for (const int16_t event : {9, 14, 14, 14, 14, 14, 14, 14}) events.Add(runtime::Variant(event));
    }
    cQD16 qd16;
    runtime::Collection events;
};

void BM_QueryOutputTypesOfTheCommands(benchmark::State& state) {
    Queries q;
    for (auto _ : state) benchmark::DoNotOptimize(q.qd16.SupportedNvTypesOutputBySwitchEvents(q.events));
}

void BM_QuerySecondaryInputTypesOfAnOutput(benchmark::State& state) {
    Queries q;
    for (auto _ : state) benchmark::DoNotOptimize(q.qd16.SupportedNvTypesSecInputByOutputNvTypeAll(95));
}

void BM_QueryPrioritiesOfATypePair(benchmark::State& state) {
    Queries q;
    for (auto _ : state) benchmark::DoNotOptimize(q.qd16.SupportedPrioritiesSecInputByNvTypes(95, 95));
}

void BM_QueryOneKey_Bare(benchmark::State& state) {
    Queries q;
    for (auto _ : state) {
        benchmark::DoNotOptimize(q.qd16.Table().VqIniGetString("SwitchEvents", "OutputNvTypesBySwitchEvent_9", 1));
    }
}

BENCHMARK(BM_StdFunctionChoiceWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdFunctionChoiceWarm_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdFunctionChoiceFirstAfterOpening)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_StdFunctionChoiceFirstAfterOpening_Bare)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_QueryOutputTypesOfTheCommands)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuerySecondaryInputTypesOfAnOutput)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueryPrioritiesOfATypePair)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueryOneKey_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
