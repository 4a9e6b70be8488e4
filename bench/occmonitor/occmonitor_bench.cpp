// How long a value that another process writes takes to reach the occupancy sensor's Monitoring
// page: lnsnet sets the occupancy output, which the page shows in its first box.
#include <benchmark/benchmark.h>

#include "bench/monitor_latency.h"
#include "plugins/occsensor/occsensor_program.h"

namespace {

void BM_OtherProcessValueToMonitorBox(benchmark::State& state) {
    BenchmarkMonitorLatency(
        state,
        {.Program = occsensor::Program(),
         .Command = "TorvaOccSensor/CLASSID:28/COMMANDID:21/OBJECTNAME:Demo\\Demo\\Building.Floor1\\OccSensor 1\\Occupancy Sensor",
         .IniFile = std::filesystem::path(OCCSENSOR_DIR) / "TorvaOccSensor.ini",
         .DemoNetwork = std::filesystem::path(DEMO_DIR) / "network.lnsnet",
         .LnsnetProgram = LNSNET_PROGRAM,
         .Output = {"Demo", "OccSensor 1", "Occupancy Sensor", "nvoOccupancy"},
         .Values = {"0", "1"},  // the demo sensor holds 1
         .Box = [] () -> forms::TextBox& { return occsensor::MainWindow()->Item<forms::TextBox>("TextBox", 1); },
         .ResetMainWindow = occsensor::ResetMainWindow});
}
BENCHMARK(BM_OtherProcessValueToMonitorBox)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
