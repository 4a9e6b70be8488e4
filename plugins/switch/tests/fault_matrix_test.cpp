// The switch, and a channel of the controller module, in every workflow under every fault of
// their devices.
#include <chrono>
#include <filesystem>
#include <string>

#include "framework/window/frmMain.h"
#include "framework/window/testing/fault_matrix.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "platform/lns/device.h"
#include "platform/lns/network.h"
#include "platform/lns/network_variable.h"
#include "platform/lns/object_server.h"
#include "plugins/switch/switch_controls.h"
#include "plugins/switch/switch_program.h"
#include "user_choices.h"

namespace {

using namespace std::chrono_literals;
using fault_matrix::Fault;
using fault_matrix::Workflow;
using switch_user::Choose;
using switch_user::List;
using switch_user::Shown;

constexpr int32_t kDimWithPushbutton = 7;
constexpr int32_t kSwitchSetting = 117;  // SNVT_setting
constexpr int32_t kFirstPriority = 1;
constexpr int16_t kCycleTimeBox = 5;
constexpr float kInsideButton = 10;

forms::TextBox& Box(frmMain& window, int16_t index) { return window.Item<forms::TextBox>("TextBox", index); }

// The input control of "Switch 1" as the device holds it (raw).
std::string InputControl() {
    auto server = lns::ObjectServer::Create();
    server->Open();
    const auto device = server->Networks()->Item("Demo")->Systems()->Item(1)->Subsystems()->Item("Building")
                            ->Subsystems()->Item(1)->AppDevices()->Item("Switch 1");
    return device->Interface()->NetworkVariables()->Item("nviIOControl")->RawValue();
}

bool Press(frmMain& window, int16_t index) {
    auto& button = window.Item<forms::CommandButton>("cmdButton", index);
    if (!forms::user::MouseDown(button, forms::user::mouse_button::Left, 0, kInsideButton, kInsideButton)) return false;
    forms::user::MouseUp(button, forms::user::mouse_button::Left, 0, kInsideButton, kInsideButton);
    return true;
}

// The controlling page: a press of an assigned input's button reaches the device's input
// control. Each press the device does not take (silent, or its write refused) is told, once; the
// outputs grey only when the device does not give them (a watched output it stops giving is told
// once and its box empties). Once the device answers, a press reaches it again and the outputs
// come back.
void Control(fault_matrix::OwnRun& run) {
    auto& window = run.Window;
    auto& output = Box(window, switch_controls::kFirstMonitorBox);
    ASSERT_TRUE(run.RunUntil([&] { return !output.Text().empty(); }, 2s)) << "nvoSwSwitch never shown";
    const std::string shown = output.Text();
    ASSERT_TRUE(Press(window, 0)) << "input 1 is assigned to button 1";
    EXPECT_EQ(InputControl(), "1\t0");
    run.RunUntil([] { return false; }, 300ms);
    ASSERT_EQ(run.Ui.MessageBoxes.size(), 0u);

    run.StrikeNow();
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(Press(window, 1)) << "input 2 is assigned to button 2";
        run.RunUntil([] { return false; }, 1500ms);
    }
    switch (run.Strike) {
        case Fault::ReadRefused:
            // The output the device does not give is told once and empty; the presses went through.
            EXPECT_EQ(run.Ui.MessageBoxes.size(), 1u);
            EXPECT_EQ(output.Text(), "");
            break;
        case Fault::WriteRefused:
            EXPECT_EQ(run.Ui.MessageBoxes.size(), 2u) << "each press not taken is told once";
            EXPECT_EQ(output.Text(), shown) << "the device gives its outputs";
            EXPECT_TRUE(output.Enabled());
            break;
        default:
            EXPECT_EQ(run.Ui.MessageBoxes.size(), 2u) << "each press not taken is told once";
            EXPECT_EQ(output.Text(), "");
            break;
    }
    const size_t told = run.Ui.MessageBoxes.size();
    run.Recover();
    EXPECT_EQ(InputControl(), run.Strike == Fault::ReadRefused ? "2\t0" : "1\t0") << "what the device took";

    // The device answers again: the outputs come back and a press reaches it, without a word.
    EXPECT_TRUE(run.RunUntil([&] { return output.Text() == shown; }, 3s));
    ASSERT_TRUE(Press(window, 1));
    EXPECT_EQ(InputControl(), "2\t0");
    run.RunUntil([] { return false; }, 1s);
    EXPECT_EQ(run.Ui.MessageBoxes.size(), told) << run.Ui.MessageBoxes.back().Prompt;
}

fault_matrix::PlugIn Switch() {
    fault_matrix::PlugIn plugin;
    plugin.UnderTest = {"TorvaSwitch.ini", switch_plugin::Program, switch_plugin::ResetMainWindow};
    plugin.ProgramFile = TORVA_SWITCH_PROGRAM;
    plugin.Device = "Switch 1";
    plugin.Object = "Switch";
    plugin.CopyTarget = "Switch 3";
    plugin.Commands = {{Workflow::Control, 22}};
    plugin.Property = "MinSendTime";
    // The edit: "dim with pushbutton", cycle time 1.2.
    plugin.Edit = [](frmMain& window) {
        Choose(window, "KEY:0", switch_controls::kFunctionList, kDimWithPushbutton);
        fault_matrix::TypeInto(window, Box(window, kCycleTimeBox), "1.2");
    };
    // A function of button 1 alone takes button 2's input and LED from it; the inputs stay with
    // each device in a copy.
    plugin.Edited = {"PushEvent1", "ReleaseEvent1", "HoldEvent1", "ReleaseLateEvent1", "SwitchMap", "LedMode2",
                     "MinSendTime"};
    plugin.NotCopied = {"SwitchMap"};
    plugin.Shown = [](frmMain& window) {
        return Shown(List(window, switch_controls::kFunctionList)) + " | " + Box(window, kCycleTimeBox).Text();
    };
    plugin.Own = {{Workflow::Control, Control}};
    plugin.Faults = [](Workflow, Fault fault) {
        return fault == Fault::WriteRefused ? fault_matrix::DeviceFault{lns::FaultKind::NvWrite, "nviIOControl"}
                                            : fault_matrix::DeviceFault{lns::FaultKind::NvRead, "nvoSwSwitch"};
    };
    return plugin;
}

// A channel has no controlling page, and no parameter files: its function is its module's, so
// what its user sets are the types of its variables, written with its set.
fault_matrix::PlugIn Channel() {
    fault_matrix::PlugIn plugin;
    plugin.UnderTest = {"TorvaSwitch.ini", switch_plugin::Program, switch_plugin::ResetMainWindow};
    plugin.ProgramFile = TORVA_SWITCH_PROGRAM;
    plugin.Device = "Controller 1";
    plugin.Object = "Channel 1";
    plugin.CopyTarget = "Controller 2";
    plugin.NotOffered = {Workflow::Load, Workflow::Save};
    plugin.Property = "SecInputPriority";
    plugin.Edit = [](frmMain& window) {
        Choose(window, "KEY:4", switch_controls::kOutputTypeList, kSwitchSetting);
        Choose(window, "KEY:4", switch_controls::kPriorityList, kFirstPriority);
    };
    // A variable's new type is also told to its type property.
    plugin.Edited = {"nvoSwSwitch:type", "nv/nciNvType", "SecInputPriority"};
    plugin.Shown = [](frmMain& window) {
        return Shown(List(window, switch_controls::kOutputTypeList)) + " | " +
               Shown(List(window, switch_controls::kPriorityList));
    };
    return plugin;
}

// The switch's templates and tables stand beside its INI file.
class SwitchDeviceFaults : public fault_matrix::Test {
  protected:
    explicit SwitchDeviceFaults(fault_matrix::PlugIn plugin) : Test(std::move(plugin)) {}

    void SetUp() override {
        Test::SetUp();
        for (const char* file : {"TorvaSwitchTemplates.ini", "tables/QD16.ini", "tables/TLP.ini", "tables/RcDevices.ini"}) {
            std::filesystem::copy_file(Source() / file, program_dir.path() / std::filesystem::path(file).filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
};

class SwitchFaults : public SwitchDeviceFaults {
  protected:
    SwitchFaults() : SwitchDeviceFaults(Switch()) {}
};

class ChannelFaults : public SwitchDeviceFaults {
  protected:
    ChannelFaults() : SwitchDeviceFaults(Channel()) {}
};

TEST_P(SwitchFaults, KeepsItsPromises) { Run(); }
TEST_P(ChannelFaults, KeepsItsPromises) { Run(); }

INSTANTIATE_TEST_SUITE_P(Matrix, SwitchFaults, ::testing::ValuesIn(fault_matrix::CellsOf(Switch())),
                         fault_matrix::CellName);
INSTANTIATE_TEST_SUITE_P(Matrix, ChannelFaults, ::testing::ValuesIn(fault_matrix::CellsOf(Channel())),
                         fault_matrix::CellName);

}  // namespace
