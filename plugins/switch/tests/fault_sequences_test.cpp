// What users went through with a device that does not answer or refuses a value: a file the
// switch refuses before a write, commands a channel's lists lack, a set never read, a function
// matched at the start, a copy target that cannot be checked.
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "framework/window/testing/fault_matrix.h"
#include "framework/params/cParamTextBox.h"
#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/check_box.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/lns/simulation.h"
#include "plugins/switch/switch_controls.h"
#include "switch_fixture.h"
#include "user_choices.h"

namespace {

namespace decl = M_PlugIn_Declarations;
using namespace switch_controls;
using switch_user::Choose;
using switch_user::List;
using switch_user::Shown;

constexpr int32_t kDimWithPushbutton = 7;
constexpr int32_t kBypass = 2;
constexpr int16_t kShortHoldTimeBox = 0;
constexpr int16_t kCycleTimeBox = 5;
constexpr int16_t kOccupancyOnList = 3;
constexpr int16_t kInvalidValues = 1420;

class FaultSequences : public SwitchTest {
protected:
    forms::TextBox& Box(int16_t index) const { return window->Item<forms::TextBox>("TextBox", index); }
    void Tool(const char* name) const { window->ActiveBar->UserClickTool(window->ActiveBar->Band("File").Tool(name)); }

    // The properties of a device's first object, raw.
    static std::map<std::string, std::string> Properties(const std::string& device, const std::string& object) {
        std::map<std::string, std::string> values;
        for (const auto& cp : Device(device)->Interface()->LonMarkObjects()->Item(object)->ConfigProperties()->All()) {
            cp->SetFormatSpec("RAW");
            values[cp->Name()] = cp->Value();
        }
        return values;
    }
    static std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                            const std::map<std::string, std::string>& after) {
        std::vector<std::string> changed;
        for (const auto& [name, value] : after) {
            if (before.at(name) != value) changed.push_back(name + " = " + value);
        }
        return changed;
    }
    static void SetCommand(const std::string& device, const std::string& object, const char* event, uint8_t command) {
        SetRaw(*Device(device)->Interface()->LonMarkObjects()->Item(object)->ConfigProperties()->Item(event), {command});
    }

    // The values the range message names, one a line below its request.
    static std::vector<std::string> NamedValues(const std::string& prompt) {
        const std::string request = M_Resources::gLoadResString(kInvalidValues);
        EXPECT_EQ(prompt.rfind(request, 0), 0u) << prompt;
        std::vector<std::string> places;
        std::string rest = prompt.substr(std::min(prompt.size(), request.size()));
        for (size_t at = 0; at < rest.size();) {
            const size_t end = std::min(rest.find("\r\n", at), rest.size());
            if (end > at) places.push_back(rest.substr(at, end - at));
            at = end + 2;
        }
        return places;
    }
};

// The file refused by the load set the logger's red mark; the write that follows succeeds and
// says so: OK closes the window, with the device holding the edits.
TEST_F(FaultSequences, AWriteAfterARefusedFileTakesItsOwnResult) {
    Open(13);
    Choose(*window, "KEY:0", kFunctionList, kDimWithPushbutton);
    fault_matrix::TypeInto(*window, Box(kCycleTimeBox), "1.2");
    const auto file = home.path() / "switch.dat";
    ui->AnswerFileDialog(file.string());
    Tool("SaveFile");
    std::string text = ReadFile(file);
    const auto entry = text.find("PushEvent1 = ");
    ASSERT_NE(entry, std::string::npos) << text;
    text.replace(entry, text.find_first_of("\r\n", entry) - entry, "PushEvent1 = 99");
    std::ofstream(file, std::ios::binary) << text;
    ui->AnswerMessageBox(forms::MsgBoxResult::Yes);  // load over the changes
    ui->AnswerFileDialog(file.string());
    Tool("OpenFile");
    ASSERT_FALSE(RedLines().empty()) << "the refused line";
    EXPECT_EQ(Box(kCycleTimeBox).Text(), "1.2");

    const size_t told = ui->MessageBoxes.size();
    window->VQButtonLine->UserOK();
    EXPECT_FALSE(window->IsLoaded()) << "a write that succeeded keeps the window open";
    EXPECT_EQ(ui->MessageBoxes.size(), told) << ui->MessageBoxes.back().Prompt;
    EXPECT_EQ(Properties("Switch 1", "Switch").at("MinSendTime"), "0\t12");
}

// A file refused for a command or an LED mode its list lacks says in its box which line of which
// file and why, not that the file's version is wrong.
TEST_F(FaultSequences, AFileRefusedForOneLineNamesItInItsBox) {
    Open(13);
    const auto saved = home.path() / "switch.dat";
    ui->AnswerFileDialog(saved.string());
    Tool("SaveFile");
    const std::string text = ReadFile(saved);
    struct Case {
        const char* Name;
        const char* Line;
        const char* Reason;
    } cases[] = {
        {"PushEvent1", "PushEvent1 = 99", "Invalid procedure call or argument: the list of PushEvent1 holds no entry for 99"},
        {"LedMode1", "LedMode1 = 77", "Invalid procedure call or argument: the list of LedMode1 holds no entry for 77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        std::string bad = text;
        const auto entry = bad.find(std::string(c.Name) + " = ");
        ASSERT_NE(entry, std::string::npos) << bad;
        bad.replace(entry, bad.find_first_of("\r\n", entry) - entry, c.Line);
        const auto file = home.path() / "refused.dat";
        std::ofstream(file, std::ios::binary) << bad;
        const size_t before = ui->MessageBoxes.size();
        ui->AnswerFileDialog(file.string());
        Tool("OpenFile");
        ASSERT_EQ(ui->MessageBoxes.size(), before + 1);
        EXPECT_EQ(ui->MessageBoxes.back().Prompt, "The selected parameter set was not loaded: the line \"" +
                                                      std::string(c.Line) + "\" of the file \"" + file.string() +
                                                      "\" is not valid (" + c.Reason + ").");
        EXPECT_FALSE(decl::gblnParametersChanged);
    }
}

// Commands a channel's lists do not offer leave their lists empty; the range message names each
// by its page, the button's column and the event's row, and names nothing else.
TEST_F(FaultSequences, AChannelsCommandsItsListsLackAreNamedWhereTheyStand) {
    SetCommand("Controller 1", "Channel 1", "PushEvent1", 2);  // dim down: a channel does not dim
    SetCommand("Controller 1", "Channel 1", "HoldEvent2", 13);  // scene learn: nor does it know scenes
    struct Case {
        int16_t Language;
        std::vector<std::string> Named;
    };
    for (const Case& c : {Case{0, {"Function: Pushbutton 1, E1", "Function: Pushbutton 2, E3"}},
                          Case{1000, {"Funktion: Taster 1, E1", "Funktion: Taster 2, E3"}}}) {
        SCOPED_TRACE(c.Language);
        StoreLanguage(c.Language);
        Restart();
        Open(13, kChannel);
        ASSERT_TRUE(window->IsLoaded());
        ASSERT_EQ(ui->MessageBoxes.size(), 1u);
        EXPECT_EQ(NamedValues(ui->MessageBoxes[0].Prompt), c.Named);
        EXPECT_EQ(List(*window, 5).ListIndex(), -1);
        EXPECT_EQ(List(*window, 10).ListIndex(), -1);
    }
}

// A set whose read failed shows no function and no choice made from it; what cannot be saved
// says why. The read that succeeds brings it all.
TEST_F(FaultSequences, ASetNeverReadHasNoFunctionAndSaysWhyNothingIsSaved) {
    lns::InjectFault(*Device("Switch 1"), {lns::FaultKind::CpRead, "MinSendTime", 0});
    Open(13);
    ASSERT_TRUE(window->IsLoaded());
    auto& functions = List(*window, kFunctionList);
    EXPECT_EQ(functions.ListIndex(), -1);
    EXPECT_FALSE(functions.Enabled());
    for (int16_t index : {kHeartbeatBox, kButtonTwoBox}) {
        const auto& box = window->Item<forms::CheckBox>("CheckBox", index);
        EXPECT_EQ(box.Value(), 0) << index;
        EXPECT_FALSE(box.Enabled()) << index;
    }
    EXPECT_EQ(Box(kShortHoldTimeBox).Text(), "");
    ui->MessageBoxes.clear();
    Tool("SaveFile");
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt.rfind("The values of \"Switch 1\" could not be read", 0), 0u)
        << ui->MessageBoxes[0].Prompt;

    lns::ClearFaults(*Device("Switch 1"));
    Tool("ReadParameters");
    EXPECT_TRUE(functions.Enabled());
    EXPECT_EQ(Shown(functions), "toggle with pushbutton");
    EXPECT_TRUE(window->Parameters()->AllValuesRead());
}

// The function matched to the values read sets none of them: an edit writes itself alone, and a
// value the function's box cannot take shows red and is named, not replaced.
TEST_F(FaultSequences, TheFunctionFoundAtTheStartSetsNoValue) {
    const auto before = Properties("Switch 1", "Switch");
    Open(13);  // "toggle with pushbutton": no short hold time, no button 2
    Choose(*window, "KEY:3", kOccupancyOnList, kBypass);
    window->VQButtonLine->UserApply();
    EXPECT_EQ(Changed(before, Properties("Switch 1", "Switch")), std::vector<std::string>{"OccCmdOn = 2"});

    // "dim with pushbutton" on a device whose short hold time is 0, below what its box takes.
    const auto& dimming = window->StdFunctionPresets()[kDimWithPushbutton];
    for (size_t column = 0; column < dimming.size(); ++column) {
        SetCommand("Switch 1", "Switch", std_functions::kEventParameters[column], static_cast<uint8_t>(dimming[column]));
    }
    SetRaw(*Device("Switch 1")->Interface()->LonMarkObjects()->Item("Switch")->ConfigProperties()->Item("ShortHoldTime"),
           {0, 0});
    Restart();
    Open(13);
    ASSERT_EQ(Shown(List(*window, kFunctionList)), "dim with pushbutton");
    EXPECT_FLOAT_EQ(window->Parameters()->TextBoxParameterByName("ShortHoldTime")->ValueCalc(), 0);
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(NamedValues(ui->MessageBoxes[0].Prompt), std::vector<std::string>{"Function: Short hold time"});
}

// A channel whose profile cannot be read is not offered as a copy target: the log says why and
// shows, although no target was left to choose.
TEST_F(FaultSequences, AChannelThatCannotBeCheckedIsNotOfferedAndTheLogSaysWhy) {
    lns::SetAnswering(*Device("Controller 2"), false);
    Open(13, kChannel);
    ASSERT_TRUE(window->IsLoaded());
    // Once the copy window's search is done, the user presses OK: nothing is offered.
    forms::Post([] {
        for (const auto& form : forms::LoadedForms()) {
            auto* copy = dynamic_cast<MultiDeviceWindow*>(form.get());
            if (!copy) continue;
            copy->SearchCompleted.Connect([copy] {
                EXPECT_TRUE(copy->Offered().empty());
                forms::Post([copy] { copy->cmdOK->UserClick(); });
            });
        }
    });
    Tool("SpreadParameters");
    // Each of its channels is named: neither could be checked.
    const auto red = RedLines();
    ASSERT_EQ(red.size(), 2u);
    for (size_t at = 0; at < red.size(); ++at) {
        EXPECT_EQ(red[at].rfind("Device \"Controller 2\" object \"Channel " + std::to_string(at + 1) +
                                    "\" could not be checked and is not offered: ",
                                0),
                  0u)
            << red[at];
    }
    EXPECT_EQ(window->Item<forms::TabStrip>("TabStrip", 0).SelectedItem()->Key(), "KEY:7") << "the logger is shown";
    EXPECT_TRUE(window->Item<forms::Control>("VQFrame", 7).Visible());
}

}  // namespace
