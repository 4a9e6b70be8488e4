// The switch's write and copy on the demo's controller channel, headless, in process, on the
// file backend, each beside its bare twin:
// - Apply on Controller 1's Channel 1: its three network-variable types changed and its
//   properties written in one transaction, from the press to "Ready."; the twin changes the
//   same three types and writes the same properties in one transaction straight on the network
//   database.
// - Copying the set to 10 and 100 channels of the same profile (one controller each), every
//   target chosen; the twin changes each target's types and writes its properties in a
//   transaction of its own.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_home.h"
#include "bench/bench_program.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/button_line.h"
#include "platform/forms/event_loop.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/simple_controls.h"
#include "platform/lns/config_property.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/lns/network_variable.h"
#include "platform/lns/object_server.h"
#include "plugins/switch/SwitchConfiguration.h"
#include "plugins/switch/SwitchWindow.h"
#include "plugins/switch/switch_program.h"
#include "plugins/switch/tour/scripted_user.h"

namespace {

namespace decl = M_PlugIn_Declarations;

constexpr const char* kCommand = "TorvaSwitch/CLASSID:28/COMMANDID:13/OBJECTNAME:Demo\\Demo\\Building.Floor1\\Controller 1\\Channel 1";
// The two sets of types a run switches between: the demo's, and others its profile allows.
constexpr std::array<switch_tour::ChannelTypes, 2> kTypes = {{{95, 95, 95}, {117, 21, 95}}};
constexpr std::array<const char*, 3> kTypedVariables = {"nvoSwSwitch", "nviPrimeValue", "nviSecValue"};

// The demo network with `targets` more controllers, each with a channel of Channel 1's profile.
void MakeNetwork(int targets) {
    std::ifstream in(DEMO_NETWORK);
    std::stringstream text;
    text << in.rdbuf();
    for (int n = 0; n < targets; ++n) {
        text << "\ndevice \"Target " << n << "\" template=SwitchQD16 subsystem=Building.Floor1 channel=Channel1 "
             << "neuron=0500C5B0" << std::hex << (0x1000 + n) << std::dec << " subnet=2 node=" << (n + 1) << "\n";
    }
    auto server = lns::ObjectServer::Create();
    server->Open();
    lns::CreateNetwork(*server, "Demo", lns::ParseDescription(text.str()));
}

// A set that copies to every channel the search offers.
class CopyToEveryTarget : public SwitchConfiguration {
public:
    using SwitchConfiguration::SwitchConfiguration;

protected:
    std::shared_ptr<MultiDeviceWindow> CreateMultiDeviceWindow() override {
        auto window = std::make_shared<MultiDeviceWindow>();
        window->SearchCompleted.Connect([w = window.get()] {
            for (int32_t at = 1; at <= w->lvwObjects->ItemCount(); ++at) w->lvwObjects->Item(at).SetChecked(true);
            forms::Post([w] { w->cmdOK->UserClick(); });
        });
        return window;
    }
};

// The switch program opened afresh on the controller channel, with its files in the program
// folder of a home of its own; ended and forgotten with the object.
class OpenChannel {
public:
    explicit OpenChannel(int targets) {
        MakeNetwork(targets);
        for (const char* file : {"TorvaSwitch.ini", "TorvaSwitchTemplates.ini", "QD16.ini", "TLP.ini", "RcDevices.ini"}) {
            std::filesystem::copy_file(std::filesystem::path(SWITCH_DIR) / file, home_.ProgramDir() / file);
        }
        program_.emplace(switch_plugin::Program, switch_plugin::ResetMainWindow, kCommand);
        window = switch_plugin::MainWindow();
    }
    // The window goes before the program that shows it ends.
    ~OpenChannel() { window.reset(); }

    // Why the program did not open the channel; empty when it did.
    std::string Failure() const {
        if (!program_->Message().empty()) return "the program said: " + program_->Message();
        if (!window || !window->IsLoaded() || !window->Configuration()) return "the program did not open the channel";
        return {};
    }

    // The types chosen in the window's lists as a user chooses them, the set marked changed.
    void Choose(const switch_tour::ChannelTypes& types) const {
        switch_tour::ChooseChannelTypes(*window, types);
        decl::gblnParametersChanged = true;
        window->VQButtonLine->SetApplyEnabled(true);
    }

    std::shared_ptr<SwitchWindow> window;

private:
    BenchHome home_;
    std::optional<BenchProgram> program_;
};

std::shared_ptr<lns::LonMarkObject> Channel(lns::ObjectServer& server, const std::string& device) {
    return server.Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")->Subsystems()
        ->Item(1)->AppDevices()->Item(device)->Interface()->LonMarkObjects()->Item("Channel 1");
}

// The twin's write of one channel: its types and every property, in one transaction.
void WriteChannelBare(lns::System& system, lns::LonMarkObject& channel, const switch_tour::ChannelTypes& types) {
    system.StartTransaction();
    const std::array<int16_t, 3> type_of = {types.Output, types.PrimeInput, types.SecInput};
    for (size_t i = 0; i < kTypedVariables.size(); ++i) {
        auto variable = channel.NetworkVariables()->Item(kTypedVariables[i]);
        if (variable->TypeId() != type_of[i]) variable->SetTypeIndex(type_of[i]);
    }
    auto properties = channel.ConfigProperties();
    for (int32_t at = 1; at <= properties->Count(); ++at) {
        auto property = properties->Item(at);
        property->SetValue(property->Value());
    }
    system.CommitTransaction();
}

void BM_ApplyOnControllerChannel(benchmark::State& state) {
    OpenChannel open(0);
    if (const std::string failure = open.Failure(); !failure.empty()) return state.SkipWithError(failure.c_str());
    size_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        open.Choose(kTypes[++round % 2]);
        state.ResumeTiming();
        if (!open.window->VQButtonLine->UserApply()) return state.SkipWithError("Apply was not enabled");
    }
    if (open.window->VQButtonLine->StatusText() != "Ready.") state.SkipWithError("the write did not end with \"Ready.\"");
    if (decl::gobjLonMarkObject->NetworkVariables()->Item("nvoSwSwitch")->TypeId() != kTypes[round % 2].Output) {
        state.SkipWithError("the types were not written");
    }
}

void BM_ApplyOnControllerChannelBareTwin(benchmark::State& state) {
    BenchHome home;
    MakeNetwork(0);
    auto server = lns::ObjectServer::Create();
    server->Open();
    auto system = server->Networks()->Item("Demo")->Systems()->Item(1);
    auto channel = Channel(*server, "Controller 1");
    size_t round = 0;
    for (auto _ : state) WriteChannelBare(*system, *channel, kTypes[++round % 2]);
}

void BM_CopyToChannels(benchmark::State& state) {
    const int targets = static_cast<int>(state.range(0));
    OpenChannel open(targets);
    if (const std::string failure = open.Failure(); !failure.empty()) return state.SkipWithError(failure.c_str());
    auto copying = std::make_shared<CopyToEveryTarget>(open.window);
    open.window->mblnNoEvents = true;
    copying->FetchCPs();
    copying->ReadSettings();
    open.window->mblnNoEvents = false;
    decl::gobjConfiguration = copying;
    open.window->SetControls();
    size_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        open.Choose(kTypes[++round % 2]);
        state.ResumeTiming();
        open.window->SpreadParameters();
    }
    auto server = lns::ObjectServer::Create();
    server->Open();
    if (Channel(*server, "Target " + std::to_string(targets - 1))->NetworkVariables()->Item("nvoSwSwitch")->TypeId() !=
        kTypes[round % 2].Output) {
        state.SkipWithError("the last target did not get the types");
    }
    state.SetComplexityN(targets);
}

void BM_CopyToChannelsBareTwin(benchmark::State& state) {
    const int targets = static_cast<int>(state.range(0));
    BenchHome home;
    MakeNetwork(targets);
    auto server = lns::ObjectServer::Create();
    server->Open();
    auto system = server->Networks()->Item("Demo")->Systems()->Item(1);
    std::vector<std::shared_ptr<lns::LonMarkObject>> channels;
    for (int n = 0; n < targets; ++n) channels.push_back(Channel(*server, "Target " + std::to_string(n)));
    size_t round = 0;
    for (auto _ : state) {
        ++round;
        for (const auto& channel : channels) WriteChannelBare(*system, *channel, kTypes[round % 2]);
    }
    state.SetComplexityN(targets);
}

BENCHMARK(BM_ApplyOnControllerChannel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyOnControllerChannelBareTwin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyToChannels)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_CopyToChannelsBareTwin)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
