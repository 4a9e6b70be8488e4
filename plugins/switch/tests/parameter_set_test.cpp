// The switch's configuration set on the demo devices: what each command declares, the lists
// the set builds, the variant of a device and the standard function its commands select.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "libs/inifile/vq_inifil.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/text_box.h"
#include "plugins/switch/cQD16.h"
#include "plugins/switch/cRadioReceiver.h"
#include "plugins/switch/std_functions.h"
#include "framework/window/testing/set_reads.h"
#include "switch_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

// Item data of each entry in list order; empty for an empty list.
std::vector<int32_t> ItemData(const forms::ComboBox& box) {
    std::vector<int32_t> data;
    for (int32_t i = 0; i < box.ListCount(); ++i) data.push_back(box.ItemData(i));
    return data;
}

// The names of each kind, in declaration order.
struct Declared {
    // One list per parameter kind, so a test can compare the declaration order of each kind on its
    // own.
    std::vector<std::string> Text, Combo, Check, Option, OneByte, TwoByte;
};

// The collections index from 1 to their count inclusive; each name is taken in that order.
Declared DeclaredNames(const cParams& parameters) {
    Declared d;
    for (int32_t i = 1; i <= parameters.TextBoxParameterCount(); ++i) d.Text.push_back(parameters.TextBoxParameter(i)->Name());
    for (int32_t i = 1; i <= parameters.ComboBoxParameterCount(); ++i) d.Combo.push_back(parameters.ComboBoxParameter(i)->Name());
    for (int32_t i = 1; i <= parameters.CheckBoxParameterCount(); ++i) d.Check.push_back(parameters.CheckBoxParameter(i)->Name());
    for (int32_t i = 1; i <= parameters.OptionButtonParameterCount(); ++i) {
        d.Option.push_back(parameters.OptionButtonParameter(i)->Name());
    }
    for (int32_t i = 1; i <= parameters.Parameter1ByteCount(); ++i) d.OneByte.push_back(parameters.Parameter1Byte(i)->Name());
    for (int32_t i = 1; i <= parameters.Parameter2ByteCount(); ++i) d.TwoByte.push_back(parameters.Parameter2Byte(i)->Name());
    return d;
}

using Names = std::vector<std::string>;
// The event commands in column order: push, release, hold and late release for button 1, then the
// same for button 2.
const Names kEvents = {"PushEvent1", "ReleaseEvent1", "HoldEvent1", "ReleaseLateEvent1",
                       "PushEvent2", "ReleaseEvent2", "HoldEvent2", "ReleaseLateEvent2"};

// Joins the parts in the order given, keeping duplicates, to build an expected declaration order.
Names Concat(std::initializer_list<Names> parts) {
    Names all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(SwitchTest, ControlModeDeclaresOnlyTheRowsItNeeds) {
    // Opening with 22 gives the control page, which declares only the scene number, step value,
    // event commands, button maps and panel types.
    Open(22);
    const Declared d = DeclaredNames(*window->Parameters());
    EXPECT_EQ(d.TwoByte, (Names{"FptIndex"}));
    EXPECT_EQ(d.Text, (Names{"SceneNumber", "StepValue"}));
    EXPECT_EQ(d.Combo, Concat({{"DualSwitchMap"}, kEvents, {"SwitchMap_1", "SwitchMap_2"}}));
    EXPECT_EQ(d.OneByte, (Names{"PanelType_1", "PanelType_2"}));
    EXPECT_TRUE(d.Check.empty());
    EXPECT_TRUE(d.Option.empty());
    // No event lists outside configuring.
    EXPECT_EQ(window->Item<forms::ComboBox>("ComboBox", 5).ListCount(), 0);
}

TEST_F(SwitchTest, ConfigureModeDeclaresAllRowsBoundToTheirControls) {
    // OpenEverySetting makes the device switch on with the defined value, so SwitchOnValue is
    // declared and shown.
    OpenEverySetting();
    Open(13);
    const auto& parameters = *window->Parameters();
    const Declared d = DeclaredNames(parameters);
    EXPECT_EQ(d.TwoByte, (Names{"FptIndex"}));
    EXPECT_EQ(d.Text, (Names{"SceneNumber", "StepValue", "ShortHoldTime", "MaxSendTime", "SlatAngleStep",
                             "MinSendTime", "SwitchOnValue", "MinOut", "MaxOut"}));
    EXPECT_EQ(d.Combo, Concat({{"DualSwitchMap"}, kEvents, {"OccCmdOn", "OccCmdOff", "SwitchMap_1", "SwitchMap_2",
                                                            "LedMode1", "LedMode2", "SecInputPriority", "OvrResetBehave",
                                                            "InputUse"}}));
    EXPECT_EQ(d.OneByte, (Names{"ModuleChannel", "SwitchType", "PanelType_1", "PanelType_2"}));
    EXPECT_EQ(d.Check, (Names{"RepeatedSetting"}));
    EXPECT_EQ(d.Option, (Names{"Memory"}));

    // Per text setting: its TextBox index, the factor and step, the box's lower limit (Smallest),
    // the parameter's range, the caption and the text shown for the demo device's values.
    struct Text {
        const char* Name;
        int16_t Box;
        int32_t Factor;
        float Step, Smallest, RangeMin, RangeMax;
        const char* Title;
        const char* Shown;
    };
    const Text texts[] = {
        {"SceneNumber", 1, 1, 1, 0, 0, 255, "Scene number", "1"},
        {"StepValue", 6, 2, 0.5f, 0.5f, 0.5f, 50, "Dim step width", "5.0"},
        {"ShortHoldTime", 0, 10, 0.1f, 0.1f, 0, 30, "Short hold time", "0.5"},
        // 0: never resent, the box greyed and empty.
        {"MaxSendTime", 2, 10, 1, 1, 0, 6553.5f, "resend every", ""},
        {"SlatAngleStep", 3, 50, 1, 0, 0, 90, "Slat angle step", "10"},
        {"MinSendTime", 5, 10, 0.1f, 0.1f, 0.1f, 2, "Cycle time", "0.5"},
        {"SwitchOnValue", 4, 2, 0.5f, 0, 0, 100, "defined switch-on value", "100.0"},
        {"MinOut", 7, 2, 0.5f, 0, 0, 100, "min dim value", "1.0"},
        {"MaxOut", 8, 2, 0.5f, 0, 0, 100, "max dim value", "100.0"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.Name);
        const auto parameter = parameters.TextBoxParameterByName(t.Name);
        EXPECT_TRUE(parameter->Available());
        EXPECT_EQ(parameter->TextBoxControl().get(), &window->Item<forms::TextBox>("TextBox", t.Box));
        EXPECT_EQ(parameter->Factor(), t.Factor);
        EXPECT_FLOAT_EQ(parameter->Resolution2(), t.Step);
        EXPECT_FLOAT_EQ(parameter->TextBoxRangeMin(), t.Smallest);
        EXPECT_FLOAT_EQ(parameter->RangeMin(), t.RangeMin);
        EXPECT_FLOAT_EQ(parameter->RangeMax(), t.RangeMax);
        EXPECT_EQ(parameter->TextBoxTitle(), t.Title);
        EXPECT_EQ(parameter->TextBoxControl()->Text(), t.Shown);
    }

    struct Combo {
        const char* Name;
        int16_t Box;
        bool Available;
    };
    // Combo settings with their ComboBox index; DualSwitchMap, SecInputPriority and InputUse are
    // declared but unavailable on the plain switch.
    const Combo combos[] = {{"DualSwitchMap", 13, false}, {"PushEvent1", 5, true},    {"ReleaseEvent1", 7, true},
                            {"HoldEvent1", 9, true},      {"ReleaseLateEvent1", 11, true}, {"PushEvent2", 6, true},
                            {"ReleaseEvent2", 8, true},   {"HoldEvent2", 10, true},   {"ReleaseLateEvent2", 12, true},
                            {"OccCmdOn", 3, true},        {"OccCmdOff", 4, true},     {"SwitchMap_1", 1, true},
                            {"SwitchMap_2", 2, true},     {"LedMode1", 14, true},     {"LedMode2", 15, true},
                            {"SecInputPriority", 18, false}, {"OvrResetBehave", 20, true}, {"InputUse", 21, false}};
    for (const auto& c : combos) {
        SCOPED_TRACE(c.Name);
        const auto parameter = parameters.ComboBoxParameterByName(c.Name);
        EXPECT_EQ(parameter->ComboBoxControl().get(), &window->Item<forms::ComboBox>("ComboBox", c.Box));
        EXPECT_EQ(parameter->Available(), c.Available);
    }
    // Occupancy entries are shown as "text=value", the form Items returns.
    EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 3)),
              (Names{"occupied=0", "unoccupied=1", "bypass=2", "standby=3"}));
    // The LED mode list starts with the item data -1, then 0 to 6.
    EXPECT_EQ(ItemData(window->Item<forms::ComboBox>("ComboBox", 14)), (std::vector<int32_t>{-1, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 20)),
              (Names{"leave the output unchanged=0", "restore the last value=1"}));
    // The event lists offer what this device can send: everything.
    EXPECT_EQ(ItemData(window->Item<forms::ComboBox>("ComboBox", 12)),
              (std::vector<int32_t>{0, 1, 9, 2, 3, 10, 4, 5, 6, 11, 7, 8, 12, 13, 14, -1}));
    const auto check = parameters.CheckBoxParameterByName("RepeatedSetting");
    // The repeated-setting box writes 1 when ticked and 0 when not.
    EXPECT_EQ(check->ValueChecked(), 1);
    EXPECT_EQ(check->ValueUnchecked(), 0);
    const auto memory = parameters.OptionButtonParameterByName("Memory");
    ASSERT_EQ(memory->OptionButtonsCount(), 2);
    // Memory "0" selects OptionButton 1, the defined-value choice that OpenEverySetting asked for.
    EXPECT_EQ(memory->Value(), "0");
    EXPECT_TRUE(window->Item<forms::OptionButton>("OptionButton", 1).Value());
    for (const char* name : {"ModuleChannel", "SwitchType"}) {
        // These one-byte settings are declared on the plain switch but not available.
        EXPECT_FALSE(parameters.Parameter1ByteByName(name)->Available()) << name;
    }
    // The panel types are read at once and then never read or written again.
    const auto panel = parameters.Parameter1ByteByName("PanelType_2");
    // PanelType_2 holds 4, the plain switch's second panel type; it is read while the set is
    // declared and then neither read nor written on the device again, though it is still saved to
    // the file.
    EXPECT_EQ(panel->Value(), 4);
    EXPECT_TRUE(panel->DontReadFromLns());
    EXPECT_TRUE(panel->DontWriteToLns());
    EXPECT_FALSE(panel->DontWriteToFile());
}

TEST_F(SwitchTest, InputUseExistsOnlyBoundWhereTheObjectHasAnInput) {
    // An object with an input binds InputUse and reads 1; the output-only radio object leaves it
    // unbound, reading 0, locked grey and empty, with ComboBox 21 disabled.
    for (const auto& [object, bound] : {std::pair{kRadio, true}, std::pair{kRadioOutputOnly, false}}) {
        SCOPED_TRACE(object);
        Restart();
        Open(13, object);
        const auto input_use = window->Parameters()->ComboBoxParameterByName("InputUse");
        EXPECT_EQ(input_use->Available(), bound);
        EXPECT_EQ(input_use->SignedValue(), bound);
        if (!bound) {
            EXPECT_EQ(input_use->LockMode(), LM_DISABLED_GREY_NO_VALUE);
            EXPECT_FALSE(window->Item<forms::ComboBox>("ComboBox", 21).Enabled());
        }
    }
}

TEST_F(SwitchTest, ButtonListsFollowInputsAndPanelTypes) {
    // The plain switch: panel types 4 and 4, eight inputs.
    Open(13);
    EXPECT_EQ(Configuration().SwitchCount(), 8);
    // Four plain inputs and two rockers; a rocker's top and bottom keep item data 5 to 8 whatever
    // the inputs before them.
    EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 1)),
              (Names{"not assigned=0", "Input 1=1", "Input 2=2", "Input 3=3", "Input 4=4", "Rocker 1 top=5",
                     "Rocker 1 bottom=6", "Rocker 2 top=7", "Rocker 2 bottom=8"}));

    struct Case {
        const char* InputNo;    // "" for none
        const char* PanelType;  // the template's INI entry
        std::vector<uint8_t> Panels;  // the device's panel types; none to leave them
        int16_t Count;
        Names Map;  // the button map list, none when not checked
    };
    // Panel types 2 and 4 give two inputs plus two rockers: count 6, listing Input 1 and 2, then
    // Rocker 1 and 2 with item data 5 to 8; with no InputNo and no panel types the count is 0 and
    // only "not assigned" is left.
    const Case cases[] = {
        // No panel types on the template: the count is InputNo's.
        {"4", "0", {}, 4, {"not assigned=0", "Input 1=1", "Input 2=2", "Input 3=3", "Input 4=4"}},
        {"", "1", {2, 4}, 6, {"not assigned=0", "Input 1=1", "Input 2=2", "Rocker 1 top=5", "Rocker 1 bottom=6",
                               "Rocker 2 top=7", "Rocker 2 bottom=8"}},
        // InputNo wins over the panel types.
        {"6", "1", {4, 4}, 6, {}},
        {"", "0", {}, 0, {"not assigned=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "InputNo " << c.InputNo << ", PanelType " << c.PanelType);
        Restart();
        // An empty InputNo leaves the template with no input count, so the panel types decide.
        SetIni("TORVA Switch CPs 1.0 :DeviceTemplate_1", "InputNo", c.InputNo);
        SetIni("TORVA Switch CPs 1.0 :DeviceTemplate_1", "PanelType", c.PanelType);
        // The device's panel types are written to its first configuration property only when the
        // case gives them.
        if (!c.Panels.empty()) SetRaw(*Device("Switch 1")->Interface()->ConfigProperties()->Item(1), c.Panels);
        Open(13);
        ASSERT_TRUE(window->IsLoaded());
        EXPECT_EQ(Configuration().SwitchCount(), c.Count);
        if (!c.Map.empty()) {
            EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 2)), c.Map);
        }
    }
    // The button-pair list of a device operated by pairs: its InputNo 4 gives pairs A to D.
    Restart();
    Open(13, kTwoButton);
    // A pair's item data packs two inputs, first in the high byte: A is 1 * 256 + 2 = 258, B 3 *
    // 256 + 4 = 772, C 1286, D 1800.
    EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 13)),
              (Names{"not assigned=0", "A=258", "B=772", "C=1286", "D=1800"}));
    EXPECT_TRUE(Configuration().TwoButtonOperationOnly());
}

TEST_F(SwitchTest, PairListWithoutInputNoCountsThePanelTypesOnceDeclared) {
    // Button pairs and no InputNo: the pair list is built before the panel types are declared.
    SetIni("TORVA Switch CPs 1.0 :DeviceTemplate_1", "DualSwitchMap", "22");
    Open(13);
    ASSERT_TRUE(window->IsLoaded());
    EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 13)), (Names{"not assigned=0"}));
    EXPECT_EQ(Configuration().SwitchCount(), 8);
    EXPECT_TRUE(RedLines().empty());
}

TEST_F(SwitchTest, LedModeReadsSigned) {
    // The raw byte 255 read as signed gives -1, which selects list index 0, the -1 entry.
    SetRaw(*Device("Switch 1")->Interface()->LonMarkObjects()->Item(1)->ConfigProperties()->Item(23), {255});
    Open(13);
    const auto led = window->Parameters()->ComboBoxParameterByName("LedMode1");
    EXPECT_EQ(led->Value(), -1);
    EXPECT_EQ(window->Item<forms::ComboBox>("ComboBox", 14).ListIndex(), 0);
}

TEST_F(SwitchTest, VariantKeysAndWhenTheyAreRead) {
    struct Case {
        const char* Value;  // nullptr: no key
        bool Marked;
    };
    // "0.5" and "1" mark the variant; "0", an empty value, "abc" and a missing key do not.
    const Case cases[] = {{"0.5", true}, {"1", true}, {"0", false}, {"", false}, {"abc", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value ? c.Value : "(none)");
        Restart();
        if (c.Value) SetIni("TORVA Switch CPs 1.0 :Switch8_1_A", "QD16", c.Value);
        Open(13);
        EXPECT_EQ(Configuration().IsQD16(), c.Marked);
        // The flag and the table object agree: a marked variant gets a QD16 object, an unmarked
        // one none.
        EXPECT_EQ(Configuration().QD16() != nullptr, c.Marked);
    }

    // The current device's answer is kept; another device's and the radio answer are asked anew.
    Restart();
    Open(13);
    auto& configuration = Configuration();
    const auto other = Device("Switch 2");
    EXPECT_FALSE(configuration.IsQD16());
    EXPECT_FALSE(configuration.IsQD16(other));
    EXPECT_FALSE(configuration.IsRadioReceiver());
    // The reader reads the file anew from here on, so only the answers kept stay as they were.
    decl::gobjIniFile->SuppressIniCaching(true);
    SetIni("TORVA Switch CPs 1.0 :Switch8_1_A", "QD16", "1");
    SetIni("TORVA Switch CPs 1.0 :Switch8_1_A", "RadioReceiver", "1");
    SetIni("TORVA Switch CPs 1.0 :Switch2_1_A", "QD16", "1");
    EXPECT_FALSE(configuration.IsQD16());
    // Passing gobjAppDevice explicitly returns the same kept answer as asking about the current
    // device.
    EXPECT_FALSE(configuration.IsQD16(decl::gobjAppDevice));
    EXPECT_TRUE(configuration.IsQD16(other));
    EXPECT_TRUE(configuration.IsRadioReceiver());
    EXPECT_FALSE(configuration.IsRadioReceiver(other));

    // A template marked both ways gets both table objects.
    Restart();
    // A value of "2" marks the QD16 variant as well, so the template gets both table objects.
    SetIni("TORVA Switch CPs 1.0 :Switch8_1_A", "QD16", "2");
    SetIni("TORVA Switch CPs 1.0 :Switch8_1_A", "RadioReceiver", "1");
    Open(13);
    EXPECT_TRUE(Configuration().QD16());
    EXPECT_TRUE(Configuration().RadioReceiver());
}

TEST_F(SwitchTest, TableObjectsReadTheirFilesAndTheChannelsProfile) {
    Open(13, kChannel);
    // The channel object is a QD16 variant: its table lies in the program folder, its profile
    // index is 21201, and it has sixteen inputs.
    ASSERT_TRUE(Configuration().QD16());
    EXPECT_FALSE(Configuration().RadioReceiver());
    const auto& qd16 = *Configuration().QD16();
    EXPECT_EQ(qd16.FptIndex(), 21201);
    EXPECT_FALSE(qd16.ExpertMode);
    EXPECT_EQ(qd16.Table().IniFilename(), program_dir.path().string() + "\\QD16.ini");
    EXPECT_EQ(qd16.Table().VqIniGetString("21201", "OutputValueDefaultType"), "95");
    EXPECT_EQ(Configuration().SwitchCount(), 16);

    Restart();
    Open(13, kRadio);
    ASSERT_TRUE(Configuration().RadioReceiver());
    auto& radio = *Configuration().RadioReceiver();
    EXPECT_EQ(radio.FptIndex(), 41001);
    EXPECT_EQ(radio.ProfileTable().IniFilename(), program_dir.path().string() + "\\TLP.ini");
    EXPECT_EQ(radio.SenderTable().IniFilename(), program_dir.path().string() + "\\RcDevices.ini");
    // Late-bound by name, as a client handed the object reaches it.
    EXPECT_EQ(radio.Get("FptIndex").ToInt32(), 41001);
    radio.Let("ExpertMode", runtime::Variant(true));
    EXPECT_TRUE(radio.ExpertMode);
}

TEST_F(SwitchTest, FunctionListAndTheFunctionTheCommandsSelect) {
    struct Case {
        const char* Object;
        std::vector<int32_t> Functions;
        int32_t Selected;  // for the demo's commands
    };
    // The plain switch offers 0 to 13; the two-button object only 1, 8, 10, 11, 12 and 13; the
    // channel lacks 7, 8 and 11; the output-only radio object puts 14 in place of 1 and lacks 7, 8
    // and 11.
    const Case cases[] = {
        {kPlain, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 0},
        // Operated by pairs: dim with dual pushbutton.
        {kTwoButton, {1, 8, 10, 11, 12, 13}, 8},
        {kChannel, {0, 1, 2, 3, 4, 5, 6, 9, 10, 12, 13}, 0},
        // Push 1 off, push 2 on: the radio receiver's own dual toggle.
        {kRadioOutputOnly, {0, 14, 2, 3, 4, 5, 6, 9, 10, 12, 13}, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Object);
        Restart();
        Open(13, c.Object);
        const auto& list = window->Item<forms::ComboBox>("ComboBox", 0);
        EXPECT_EQ(ItemData(list), c.Functions);
        ASSERT_GE(list.ListIndex(), 0);
        EXPECT_EQ(list.ItemData(list.ListIndex()), c.Selected);
    }
}

TEST_F(SwitchTest, SelectStdFunctionByEventsOverEveryPresetRow) {
    const std_functions::PresetTable presets = std_functions::DefaultPresets();
    struct Variant {
        const char* Object;
        bool Radio;
    };
    for (const auto& variant : {Variant{kPlain, false}, Variant{kTwoButton, false}, Variant{kRadio, true}}) {
        SCOPED_TRACE(variant.Object);
        Restart();
        Open(13, variant.Object);
        auto& parameters = *window->Parameters();
        const auto& list = window->Item<forms::ComboBox>("ComboBox", 0);
        std::set<int32_t> offered;
        for (int32_t i = 0; i < list.ListCount(); ++i) offered.insert(list.ItemData(i));
        // Each preset row's commands are written into the eight event settings, then the window
        // must select the function those commands match.
        for (int32_t row = 0; row < std_functions::kFunctionCount; ++row) {
            SCOPED_TRACE(row);
            for (int column = 0; column < std_functions::kEventCount; ++column) {
                parameters.ComboBoxParameterByName(std_functions::kEventParameters[column])
                    ->SetValue(presets[static_cast<size_t>(row)][static_cast<size_t>(column)]);
            }
            // The radio receiver never matches rows 1, 2, 8 and 11; the other variants never match
            // rows 14 and 15.
            const bool skipped = variant.Radio ? (row == 1 || row == 2 || row == 8 || row == 11) : (row == 14 || row == 15);
            // The user-defined row's commands are expected to select "no function"; a skipped row,
            // or a function the list does not offer, falls back to user defined, and then the call
            // returns false.
            int32_t expected = row == std_functions::kUserDefined ? std_functions::kNoFunction : row;
            if (skipped || !offered.contains(expected)) expected = std_functions::kUserDefined;
            EXPECT_EQ(window->SelectStdFunctionByEvents(), expected != std_functions::kUserDefined);
            EXPECT_EQ(list.ItemData(list.ListIndex()), expected);
        }
    }
}

TEST_F(SwitchTest, BadInputOpensTheWindowWithOneRedLine) {
    struct Case {
        const char* Name;
        std::function<void()> Prepare;
        const char* Object;
        const char* RedLine;  // part of the one red line
    };
    // Each case breaks one input and expects the window still to load with exactly one red line
    // containing the given text.
    const Case cases[] = {
        // The object's one-byte SceneNumber named as the panel types.
        {"one-byte PanelType",
         [this] { SetIni("TORVA Switch CPs 1.0 :DeviceTemplate_1", "PanelType", "1,1"); }, kPlain,
         "PanelType"},
        {"InputNo=abc", [this] { SetIni("TORVA Switch CPs 1.0 :DeviceTemplate_1", "InputNo", "abc"); },
         kPlain, "\"abc\" of InputNo"},
        {"no controller table", [this] { std::filesystem::remove(ProgramFile("QD16.ini")); }, kChannel,
         "QD16.ini"},
        {"no profile table", [this] { std::filesystem::remove(ProgramFile("TLP.ini")); }, kRadio,
         "TLP.ini"},
        {"no table for the template",
         [this] {
             // Renames the two-button template's section header, so that template no longer has
             // its section in the file.
             std::vector<std::string> lines;
             std::ifstream in(ProgramFile("TorvaSwitch.ini"));
             for (std::string line; std::getline(in, line);) {
                 if (line == "[TORVA Switch CPs 1.0 :DeviceTemplate_2]") line = "[Unused]";
                 lines.push_back(line);
             }
             in.close();
             std::ofstream out(ProgramFile("TorvaSwitch.ini"), std::ios::trunc);
             for (const auto& line : lines) out << line << "\n";
         },
         kTwoButton, "Switch2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        c.Prepare();
        Open(13, c.Object);
        ASSERT_TRUE(window->IsLoaded());
        const auto red = RedLines();
        ASSERT_EQ(red.size(), 1u);
        EXPECT_NE(red[0].find(c.RedLine), std::string::npos) << red[0];
    }
    // A property number past the object's properties: the error protocol names the position
    // and the property stays out.
    Restart();
    // Property 99 lies past the object's properties: SceneNumber stays unavailable and the error
    // log names the position.
    SetIni("TORVA Switch CPs 1.0 :DeviceTemplate_1", "SceneNumber", "99");
    Open(13);
    ASSERT_TRUE(window->IsLoaded());
    EXPECT_FALSE(window->Parameters()->TextBoxParameterByName("SceneNumber")->Available());
    EXPECT_NE(ReadFile(ProgramFile("TorvaSwitch.LOG")).find("No item at position 99"), std::string::npos);

    // The part that does not fit stays out; its list falls back to the inputs.
    Restart();
    // With "1,1" the first panel type fits and the second does not; the second button list then
    // lists the inputs, starting "not assigned=0".
    SetIni("TORVA Switch CPs 1.0 :DeviceTemplate_1", "PanelType", "1,1");
    Open(13);
    EXPECT_TRUE(window->Parameters()->Parameter1ByteByName("PanelType_1")->Available());
    EXPECT_FALSE(window->Parameters()->Parameter1ByteByName("PanelType_2")->Available());
    EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 2)).front(), "not assigned=0");
}

// Every read on a device's line is a transaction: a configure start and a read each ask the
// device for each property of the set once, on every kind of switch object. The panel type the
// button lists are made from is read once, while the set is declared; a channel's index is read
// then too, and not again by the read of the set.
TEST_F(SwitchTest, AConfigureStartAndAReadAskForEachPropertyOnce) {
    // read_to_declare is the number of reads while declaring that the helper is told to expect: 1
    // for the plain switch, 0 for the rest.
    const struct {
        const char* object;
        int64_t read_to_declare;
    } cases[] = {{kPlain, 1}, {kTwoButton, 0}, {kChannel, 0}, {kRadio, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        Restart();
        // The helper runs the configure start and a read of the set, and checks that each property
        // is asked for once.
        frame_testing::ExpectEachPropertyReadOnce([&] { Open(13, c.object); }, c.read_to_declare);
    }
}

}  // namespace

