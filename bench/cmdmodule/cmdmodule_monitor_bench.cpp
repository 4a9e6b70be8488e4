// How long a fan output that another process writes takes to reach the command module's
// Monitoring page, the fan level beside it computed.
#include <benchmark/benchmark.h>

#include "bench/monitor_latency.h"
#include "plugins/cmdmodule/cmdmodule_program.h"

namespace {

void BM_OtherProcessFanOutputToMonitorBox(benchmark::State& state) {
    BenchmarkMonitorLatency(
        state,
        {.Program = cmdmodule::Program(),
         .Command = "TorvaQmxCmdModuleIR/CLASSID:28/COMMANDID:21/OBJECTNAME:Demo\\Demo\\Building.Floor1\\CmdModule 1\\Command Module",
         .IniFile = std::filesystem::path(CMDMODULE_SOURCE_DIR) / "TorvaQmxCmdModuleIR.ini",
         .DemoNetwork = DEMO_NETWORK,
         .LnsnetProgram = LNSNET_PROGRAM,
         .Output = {"Demo", "CmdModule 1", "Command Module", "nvoCmFanSpeed"},
         .Values = {"20.0 1", "80.0 1"},  // the demo module holds "49.5 1"
         .Box = [] () -> forms::TextBox& { return cmdmodule::MainWindow()->Item<forms::TextBox>("TextBox", 4); },
         .ResetMainWindow = cmdmodule::ResetMainWindow});
}
BENCHMARK(BM_OtherProcessFanOutputToMonitorBox)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
