// The occupancy controller's parameter set on the real host and frame: what it binds and reads,
// the panel's lists, and what every write sends.
#include <string>
#include <tuple>
#include <vector>

#include "framework/params/cParam1Byte.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "framework/window/testing/set_reads.h"
#include "occcontroller_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;

TEST_F(OccControllerTest, TheSetBindsEveryPropertyWithItsSettingsAndReadsIt) {
    Open(kLcd);
    ASSERT_TRUE(window->IsLoaded());
    auto& parameters = *window->Parameters();
    EXPECT_EQ(parameters.TextBoxParameterCount(), 5);
    EXPECT_EQ(parameters.ComboBoxParameterCount(), 7);
    EXPECT_EQ(parameters.Parameter1ByteCount(), 5);

    struct Text {
        const char* Name;
        int16_t Control;
        eSnvtType Type;
        float TextBoxRangeMin, RangeMax;
        const char* Title;
        const char* Shown;
    } texts[] = {
        {"MaxReceiveTime", 0, SNVT_time_sec, 0, 6553.5f, "invalid after", "60.0"},
        {"HoldTime", 1, SNVT_time_sec, 0, 6553.5f, "Hold time", "300.0"},
        // Read while the lamp output is "switched off only": kept, but locked and not shown.
        {"PrimeVal_Value", 2, SNVT_lev_cont, 0.5f, 100, "Switch-on value", ""},
        {"ScenePrimary", 3, unsigned_, 0, 255, "send scene when occupied", "1"},
        {"SceneOff", 4, unsigned_, 0, 255, "send scene when unoccupied", "2"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.Name);
        auto parameter = parameters.TextBoxParameterByName(t.Name);
        ASSERT_TRUE(parameter);
        EXPECT_EQ(parameter->TextBoxControl().get(), &window->Item<forms::TextBox>("TextBox", t.Control));
        EXPECT_EQ(parameter->SnvtType(), t.Type);
        EXPECT_FLOAT_EQ(parameter->TextBoxRangeMin(), t.TextBoxRangeMin);
        EXPECT_FLOAT_EQ(parameter->RangeMax(), t.RangeMax);
        EXPECT_EQ(parameter->TextBoxTitle(), t.Title);
        EXPECT_EQ(parameter->TextBoxControl()->Text(), t.Shown);
    }
    // The switch-on value is byte 1 of its property; byte 2 is its state, without a control.
    auto value = parameters.TextBoxParameterByName("PrimeVal_Value");
    EXPECT_EQ(value->BytePos(), 1);
    EXPECT_EQ(value->ByteLength(), 1);
    EXPECT_FLOAT_EQ(value->ValueCalc(), 80.0f);
    EXPECT_EQ(value->LockMode(), LM_DISABLED_GREY_NO_VALUE);

    struct Combo {
        const char* Name;
        int16_t Control;
        int16_t BytePos;   // 0: the whole property
        int32_t Selected;  // item data of the device's value
    } combos[] = {
        {"LampOnOffMode", 0, 0, 1}, {"CtrlOnOffMode", 1, 0, 0}, {"OccRemoteBeh", 2, 0, 2}, {"SwitchMap_1", 3, 1, 1},
        {"SwitchMap_2", 4, 2, 5},   {"LedMode1", 5, 0, -1},     {"LedMode2", 6, 0, 5},
    };
    for (const auto& c : combos) {
        SCOPED_TRACE(c.Name);
        auto parameter = parameters.ComboBoxParameterByName(c.Name);
        ASSERT_TRUE(parameter);
        auto& box = window->Item<forms::ComboBox>("ComboBox", c.Control);
        EXPECT_EQ(parameter->ComboBoxControl().get(), &box);
        EXPECT_EQ(parameter->BytePos(), c.BytePos);
        ASSERT_GE(box.ListIndex(), 0);
        EXPECT_EQ(box.ItemData(box.ListIndex()), c.Selected);
    }
    EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 0)),
              (std::vector<std::string>{"switched on and off=0", "switched off only=1"}));
    EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 5)),
              (std::vector<std::string>{"lit while pressed=5", "synchronous with output=0", "inverted to output=1",
                                        "no function=-1"}));

    struct Byte {
        const char* Name;
        int32_t Value;
        bool DontRead, DontWrite;
    } bytes[] = {
        {"PrimeVal_State", 0, false, false}, {"PanelType_1", 2, true, true}, {"PanelType_2", 4, true, true},
        {"PushEvent1", 1, true, false},      {"PushEvent2", 0, true, false},
    };
    for (const auto& b : bytes) {
        SCOPED_TRACE(b.Name);
        auto parameter = parameters.Parameter1ByteByName(b.Name);
        ASSERT_TRUE(parameter);
        EXPECT_TRUE(parameter->Available());
        EXPECT_EQ(parameter->Value(), b.Value);
        EXPECT_EQ(parameter->DontReadFromLns(), b.DontRead);
        EXPECT_EQ(parameter->DontWriteToLns(), b.DontWrite);
    }
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    EXPECT_FALSE(decl::gblnParametersChanged);
}

TEST_F(OccControllerTest, ThePanelDecidesTheLogOnAndButtonMapLists) {
    struct Case {
        const char* Device;
        std::vector<std::string> LogOn;
        std::vector<std::string> ButtonMap;
    } cases[] = {
        {kPlain,
         {"log on and off using occupancy sensor=0", "log on using knob, log off using occupancy sensor=1",
          "log on and off using knob=2"},
         {}},
        {kPanel,
         {"log on and off using occupancy sensor=0", "log on using push-button, log off using occupancy sensor=1",
          "log on and off using push-button=2"},
         {"not assigned=0", "Input 1=1", "Input 2=2", "Rocker 1 top=5", "Rocker 1 bottom=6", "Rocker 2 top=7",
          "Rocker 2 bottom=8"}},
        {kLcd,
         {"log on and off using occupancy sensor=0", "log on using push-button, log off using occupancy sensor=1",
          "log on and off using push-button=2"},
         {"not assigned=0", "Input 1=1", "Input 2=2", "Display key 1=5", "Display key 2=6", "Display key 3=7",
          "Display key 4=8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Device);
        Restart();
        Open(c.Device);
        EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 2)), c.LogOn);
        for (int16_t box : {3, 4}) EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", box)), c.ButtonMap);
        forms::Unload(*window);
    }
}

TEST_F(OccControllerTest, GermanListsComeFromTheGermanTexts) {
    StoreLanguage(1000);
    Open(kPanel);
    EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 3)),
              (std::vector<std::string>{"nicht zugeordnet=0", "Eingang 1=1", "Eingang 2=2", "Wippe 1 oben=5",
                                        "Wippe 1 unten=6", "Wippe 2 oben=7", "Wippe 2 unten=8"}));
    EXPECT_EQ(Items(window->Item<forms::ComboBox>("ComboBox", 6)),
              (std::vector<std::string>{"leuchtet bei Tastendruck=5", "synchron zum Ausgang=0",
                                        "invertiert zum Ausgang=1", "ohne Funktion=-1"}));
    EXPECT_EQ(window->Item<forms::ComboBox>("ComboBox", 2).List(2), "An- und Abmelden per Taster");
}

// Stored bytes the lists do not hold: the out-of-range message at start, no entry chosen, and
// nothing written over them until the user picks an entry.
TEST_F(OccControllerTest, ValuesTheListsDoNotHoldAreReportedAndKept) {
    SetRaw(kPanel, "LedMode1", "2");
    SetRaw(kPanel, "SwitchMap", "3\t9");
    Open(kPanel);
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt.rfind("One or more values are out of range !", 0), 0u);
    auto& parameters = *window->Parameters();
    for (const char* name : {"LedMode1", "SwitchMap_1", "SwitchMap_2"}) {
        SCOPED_TRACE(name);
        auto parameter = parameters.ComboBoxParameterByName(name);
        EXPECT_TRUE(parameter->ValueIsInvalid());
        EXPECT_EQ(parameter->ComboBoxControl()->ListIndex(), -1);
    }
    ShowPage(1);
    window->Item<forms::TextBox>("TextBox", 3).SetText("7");
    window->VQButtonLine->UserApply();
    EXPECT_EQ(Raw(kPanel, "LedMode1"), "2");
    EXPECT_EQ(Raw(kPanel, "SwitchMap"), "3\t9");
    EXPECT_EQ(Raw(kPanel, "ScenePrimary"), "0");

    // Once the user picks entries the set is written.
    ShowPage(0);
    for (int16_t box : {3, 4, 5}) forms::user::Select(window->Item<forms::ComboBox>("ComboBox", box), 1);
    window->VQButtonLine->UserApply();
    EXPECT_EQ(Raw(kPanel, "LedMode1"), "0");
    EXPECT_EQ(Raw(kPanel, "SwitchMap"), "1\t1");
    EXPECT_EQ(Raw(kPanel, "ScenePrimary"), "7");
}

TEST_F(OccControllerTest, EveryWriteSendsTheFixedBytesAndNeverThePanelType) {
    Open(kLcd);
    EXPECT_EQ(Raw(kLcd, "PrimeVal"), "160\t0");
    // The panel type changes on the device while the window is open: the plug-in read it once.
    SetRaw(kLcd, "PanelType", "1\t2");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SetRaw(kLcd, "PushEvent1", "7");
        SetRaw(kLcd, "PushEvent2", "9");
        SetRaw(kLcd, "PrimeVal", "160\t0");
        auto& scene = window->Item<forms::TextBox>("TextBox", 3);
        scene.SetText(round == 0 ? "17" : "18");
        ASSERT_TRUE(window->VQButtonLine->ApplyEnabled());
        window->VQButtonLine->UserApply();
        EXPECT_EQ(Raw(kLcd, "ScenePrimary"), round == 0 ? "17" : "18");
        EXPECT_EQ(Raw(kLcd, "PrimeVal"), "160\t1");
        EXPECT_EQ(Raw(kLcd, "PushEvent1"), "1");
        EXPECT_EQ(Raw(kLcd, "PushEvent2"), "0");
        EXPECT_EQ(Raw(kLcd, "PanelType"), "1\t2");
        EXPECT_EQ(Raw(kLcd, "SwitchMap"), "1\t5");
        EXPECT_EQ(Raw(kLcd, "LedMode1"), "255");
    }
    // Reading again leaves the panel type (and the lists built from it) as they were.
    window->ReadParameters();
    EXPECT_EQ(window->Parameters()->Parameter1ByteByName("PanelType_1")->Value(), 2);
    EXPECT_EQ(window->Item<forms::ComboBox>("ComboBox", 3).ListCount(), 7);
}

// Group sizes that make entries beyond a byte: the lists are built all the same, and such an
// entry stands for (and is written as) "not assigned".
TEST_F(OccControllerTest, ButtonMapEntriesBeyondAByteAreWrittenAsNotAssigned) {
    SetRaw(kPanel, "PanelType", "255\t255");
    Open(kPanel);
    auto& box = window->Item<forms::ComboBox>("ComboBox", 4);
    ASSERT_EQ(box.ListCount(), 1 + 255 + 255);
    EXPECT_EQ(box.List(box.ListCount() - 1), "Rocker 128 top");
    EXPECT_EQ(box.ItemData(1 + 255 + 251 - 1), 255);  // i = 251: the last that fits
    EXPECT_EQ(box.ItemData(box.ListCount() - 1), 0);
    forms::user::Select(box, box.ListCount() - 1);
    window->VQButtonLine->UserApply();
    EXPECT_EQ(Raw(kPanel, "SwitchMap"), "6\t0");
    EXPECT_TRUE(window->Parameters()->ComboBoxParameterByName("SwitchMap_2")->CurrentValueIsInComboList());
}

TEST_F(OccControllerTest, TheSwitchOnValueStartsAtHalfAPercentAndScenesStayInAByte) {
    Open(kPanel);
    ShowPage(1);
    // Leaving a box for another one of the page validates it.
    auto leave = [&](int16_t index) { forms::user::Focus(window->Item<forms::TextBox>("TextBox", index == 3 ? 4 : 3)); };
    struct Case {
        int16_t Box;
        const char* Typed;
        const char* Stored;  // raw bytes after Apply
    } cases[] = {
        {2, "0.5", "1\t1"}, {2, "100", "200\t1"}, {3, "0", "0"}, {4, "255", "255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("box ") + std::to_string(c.Box) + " " + c.Typed);
        auto& box = window->Item<forms::TextBox>("TextBox", c.Box);
        forms::user::Focus(box);
        box.SetText(c.Typed);
        leave(c.Box);
        window->VQButtonLine->UserApply();
        const char* property = c.Box == 2 ? "PrimeVal" : c.Box == 3 ? "ScenePrimary" : "SceneOff";
        EXPECT_EQ(Raw(kPanel, property), c.Stored);
    }
    // Below the lowest value and beyond a byte: clamped with the box's warning when it is left.
    for (const auto& [index, typed, shown] : {std::tuple{int16_t{2}, "0", "0.5"}, std::tuple{int16_t{4}, "256", "255"}}) {
        SCOPED_TRACE(typed);
        ui->MessageBoxes.clear();
        auto& box = window->Item<forms::TextBox>("TextBox", index);
        forms::user::Focus(box);
        box.SetText(typed);
        leave(index);
        EXPECT_EQ(box.Text(), shown);
        EXPECT_EQ(ui->MessageBoxes.size(), 1u);
    }
}

// Every read on a controller's line is a transaction: a configure start and a read each ask it
// for each property of the set once, with and without a panel or a display. The panel type (both
// its groups on one property) is read once, while the set is declared.
TEST_F(OccControllerTest, AConfigureStartAndAReadAskForEachPropertyOnce) {
    const struct {
        const char* device;
        int64_t read_to_declare;
    } cases[] = {{kPlain, 0}, {kLcd, 1}, {kPanel, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        Restart();
        frame_testing::ExpectEachPropertyReadOnce([&] { Open(c.device); }, c.read_to_declare);
    }
}

}  // namespace
