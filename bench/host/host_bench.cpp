// What a plug-in costs to start for a command on the demo network until its session is open and
// its window shown (headless), as a whole program and inside one process; and one property get
// of a plug-in running as an out-of-process server.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_home.h"
#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/PlugInProgram.h"
#include "framework/host/tests/testplugin/test_device_layer.h"
#include "platform/automation/class_table.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/remote.h"
#include "platform/forms/scripted_ui.h"
#include "platform/process/process.h"

extern char** environ;

namespace {

constexpr const char* kObjectPath = "Demo\\Demo\\Building.Floor1\\Occ 1\\Occupancy Sensor";

// A home with the host's test network and a program folder with the test plug-in's INI file.
class Setting {
public:
    Setting() {
        setenv("TORVA_TEST_PLUGIN_AUTOCLOSE", "1", 1);
        const std::filesystem::path data = HOST_TEST_DATA;
        std::filesystem::copy_file(data / "TorvaTestPlugIn.ini", home_.ProgramDir() / "TorvaTestPlugIn.ini");
        BenchHome::CreateDemoNetwork(data / "host.lnsnet");
    }

private:
    BenchHome home_;
};

// The whole program: started for command 13 on the sensor, it opens the session, shows its window
// and (headless, told to close it) ends. Peak memory is the program's maximum resident size.
void BM_PlugInProgramStartToWindow(benchmark::State& state) {
    Setting setting;
    const std::string line = std::string("/CLASSID:28/COMMANDID:13/OBJECTNAME:") + kObjectPath;
    long peak_kb = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        std::vector<char*> argv = {const_cast<char*>(TEST_PLUGIN_PROGRAM), const_cast<char*>(line.c_str()), nullptr};
        if (posix_spawn(&pid, TEST_PLUGIN_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) std::abort();
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid || status != 0) state.SkipWithError("the plug-in failed");
        peak_kb = std::max(peak_kb, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024.0;
}
BENCHMARK(BM_PlugInProgramStartToWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same inside one process: start-up, session and window, then the ending.
void BM_StartToWindowInProcess(benchmark::State& state) {
    Setting setting;
    forms::SetUi(std::make_shared<forms::ScriptedUi>());
    unsetenv("TORVA_TEST_PLUGIN_AUTOCLOSE");
    host::SetProgram(test_plugin::Program());
    for (auto _ : state) {
        M_PlugIn::InitApp();
        int32_t command = 13;
        int16_t class_id = 28;
        std::string path = kObjectPath;
        M_PlugIn::ValidateCommand(command, class_id, path);
        if (!test_plugin::MainWindow()->Visible()) state.SkipWithError("no window");
        M_PlugIn::EndApp();
        M_LNS_Utilities::ResetDeviceTestCache();
    }
    forms::SetUi(nullptr);
}
BENCHMARK(BM_StartToWindowInProcess)->Unit(benchmark::kMillisecond);

// One property get of the plug-in's Application object in its own process.
void BM_OutOfProcessPropertyGet(benchmark::State& state) {
    Setting setting;
    if (process::Wait(process::Start(TEST_PLUGIN_PROGRAM, {"/regserver"})) != 0) std::abort();
    // Out of process even when this process has the class in its own table.
    auto app = automation::DispatchOf(
        runtime::Variant(automation::remote::CreateServerObject("TorvaTestPlugIn.Application")));
    if (automation::remote::ServerProcessOf(app) <= 0) std::abort();
    for (auto _ : state) benchmark::DoNotOptimize(app->Get("Version"));
}
BENCHMARK(BM_OutOfProcessPropertyGet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
