// The constant light controller's command table, parameter set and controller-mode record, on
// the real host and frame and the demo network.
#include <string>
#include <vector>

#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamCheckBox.h"
#include "libs/utilities/ExtensionStore.h"
#include "platform/forms/tab_strip.h"
#include "framework/window/testing/set_reads.h"
#include "constlight_fixture.h"

namespace {

namespace decl = M_PlugIn_Declarations;
namespace specific = M_PlugInSpecific_Declarations;

// Runs the checks twice, for language offsets 0 and 1000, since the slot's name and description
// are loaded for the current language.
TEST_F(ConstLightTest, CommandTableServesConfigureOnly) {
    for (int16_t offset : {int16_t{0}, int16_t{1000}}) {
        // Restarting before each pass means every pass fills the table from scratch.
        Restart();
        M_Resources::gintLanguageOffset = offset;
        specific::InitCommandTable();
        const auto& slot = decl::gudtCommands(1);
        EXPECT_TRUE(slot.Enabled);
        EXPECT_EQ(slot.CommandId, 13);
        EXPECT_EQ(slot.ClassId, 28);
        // Scope 4 is the "each object of each template" value set in the declarations.
        EXPECT_EQ(slot.Scope, 4);
        EXPECT_EQ(slot.Name, offset == 0 ? "configure constant light controller" : "Konstantlichtregler konfigurieren");
        EXPECT_EQ(slot.Description, offset == 0 ? "Configuration plug-in for N.U.V. constant light controller"
                                                : "Plug-in zur Konfiguration des N.U.V. Konstantlichtreglers");
        // Slots 2 to 4 are never filled and stay disabled.
        for (int s : {2, 3, 4}) EXPECT_FALSE(decl::gudtCommands(s).Enabled) << s;
    }
    // A monitor command finds no slot: refused, no window.
    Restart();
    // Command 21 has no slot, so the host shows one message naming the command and class, and the
    // window never loads.
    Open("ConstLight 2", 21);
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt, "The transmitted CommandId (21) is not\r\nsupported for  ClassId 28 !");
    EXPECT_FALSE(window->IsLoaded());
}

TEST_F(ConstLightTest, ConfigureModeDeclaresTheTwentyOneParameters) {
    Open("ConstLight 2");
    ASSERT_TRUE(window->IsLoaded());
    auto& parameters = Parameters();
    // The set declares exactly 21 parameters, in the declaration order checked next.
    EXPECT_EQ(parameters.AllParameters()->Count(), 21);
    const std::vector<std::string> order = {
        "CtrlMode",    "PowerUpState_Function", "PowerUpState_Setting", "PowerUpState_Rotation", "LuxSetpoint",
        "PrimeVal_Value", "PrimeVal_State",     "OnDelay",              "OffDelay",              "OnOffHyst",
        "LuxHystHigh", "Step",                  "MaxOut",               "MinDeltaLevel",         "LearnEnabled",
        "DiscLevels",  "LuxSetpoint2",          "LuxHystHigh2",         "SecondOffset",          "TXT_Tolerance",
        "TXT_Tolerance_2"};
    for (int32_t i = 1; i <= parameters.AllParameters()->Count(); ++i) {
        auto parameter = runtime::ObjectAs<ParamCommon>(parameters.AllParameters()->Item(i));
        EXPECT_EQ(parameter->Name(), order[static_cast<size_t>(i - 1)]) << i;
    }

    // The box limits are in display units, which are the raw value divided by Factor. For example,
    // OnDelay with factor 10 has a box maximum of 65535 / 10 = 6553.5.
    struct Row {
        const char* Name;
        const char* Cp;
        eSnvtType Type;
        int32_t Factor;
        eResolution Resolution;
        float BoxMin, BoxMax, RangeMax;
        const char* Title;
    } rows[] = {
        {"PrimeVal_Value", "PrimeVal", SNVT_lev_cont, 2, RES_0_5, 0.5f, 100, 100, "Start value"},
        {"OnDelay", "OnDelay", SNVT_time_sec, 10, RES_0_1, 0, 6553.5f, 6553.5f, "Switch-on delay"},
        {"OffDelay", "OffDelay", SNVT_time_sec, 10, RES_0_1, 0, 6553.5f, 6553.5f, "Switch-off delay"},
        {"OnOffHyst", "OnOffHyst", SNVT_lev_cont, 4, RES_1, 1, 50, 100, "On/off hysteresis (±)"},
        {"Step", "Step", SNVT_lev_cont, 2, RES_0_5, 0.5f, 100, 100, "Dim step width"},
        {"MaxOut", "MaxOut", SNVT_lev_cont, 2, RES_0_5, 0, 100, 100, "Max. dim value"},
        {"MinDeltaLevel", "MinDeltaLevel", SNVT_lev_cont, 2, RES_0_5, 0, 100, 100, "Change in value"},
        {"LuxSetpoint2", "LuxSetpoint2", SNVT_lux, 1, RES_1, 1, 65534, 65535, "Setpoint"},
        {"SecondOffset", "SecondOffset", SNVT_lev_cont, 2, RES_0_5, 0, 100, 100, "Start value"},
        {"TXT_Tolerance", "", SNVT_lev_cont, 2, RES_1, 0, 100, 100, "Tolerance"},
        {"TXT_Tolerance_2", "", SNVT_lev_cont, 2, RES_1, 0, 100, 100, "Tolerance"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        auto parameter = Text(row.Name);
        ASSERT_TRUE(parameter);
        EXPECT_EQ(parameter->CpIniName(), row.Cp);
        EXPECT_EQ(parameter->SnvtType(), row.Type);
        EXPECT_EQ(parameter->Factor(), row.Factor);
        EXPECT_EQ(parameter->Resolution(), row.Resolution);
        EXPECT_FLOAT_EQ(parameter->TextBoxRangeMin(), row.BoxMin);
        EXPECT_FLOAT_EQ(parameter->TextBoxRangeMax(), row.BoxMax);
        EXPECT_FLOAT_EQ(parameter->RangeMax(), row.RangeMax);
        EXPECT_EQ(parameter->TextBoxTitle(), row.Title);
    }
    // The setpoint's box stops one below that of the second group.
    EXPECT_FLOAT_EQ(Text("LuxSetpoint")->TextBoxRangeMax(), 65533);
    // The tolerance boxes have no property of their own, yet stay editable.
    for (const char* name : {"TXT_Tolerance", "TXT_Tolerance_2"}) {
        EXPECT_FALSE(Text(name)->Available()) << name;
        EXPECT_EQ(Text(name)->LockMode(), LM_UNLOCKED) << name;
    }

    // Each entry reads as text=value, and the constant light entry comes first.
    EXPECT_EQ(Items(*Combo("CtrlMode")->ComboBoxControl()),
              (std::vector<std::string>{"constant light=1", "switching on/off=0"}));
    EXPECT_EQ(Items(*Combo("PowerUpState_Function")->ComboBoxControl()), (std::vector<std::string>{"off=0", "on=1"}));
    EXPECT_EQ(Items(*Combo("DiscLevels")->ComboBoxControl()),
              (std::vector<std::string>{"one lighting group=1", "two lighting groups=2"}));
    // These are the device's current values, read when the window opens.
    EXPECT_EQ(Combo("CtrlMode")->Value(), 1);
    EXPECT_EQ(Combo("DiscLevels")->Value(), 2);

    // The parts of PowerUpState and PrimeVal, as the device holds them (0 3 0 9 and 120 0).
    EXPECT_EQ(Combo("PowerUpState_Function")->Value(), 0);
    EXPECT_EQ(parameters.Parameter1ByteByName("PowerUpState_Setting")->Value(), 3);
    EXPECT_EQ(parameters.Parameter2ByteByName("PowerUpState_Rotation")->Value(), 9);
    EXPECT_EQ(parameters.Parameter1ByteByName("PrimeVal_State")->Value(), 0);
    // The raw start value of 120 divided by factor 2 is shown as 60.
    EXPECT_FLOAT_EQ(Text("PrimeVal_Value")->ValueCalc(), 60);
    auto learn = parameters.CheckBoxParameterByName("LearnEnabled");
    EXPECT_EQ(learn->ValueChecked(), 1);
    EXPECT_EQ(learn->ValueUnchecked(), 0);
    EXPECT_EQ(CheckBox(0).Value(), 0);
    // Loading values does not count as an edit, so Apply stays disabled.
    EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
    EXPECT_FALSE(decl::gblnParametersChanged);
}

TEST_F(ConstLightTest, GermanProgramShowsGermanLists) {
    // Offset 1000 selects the German texts before the program starts.
    StoreLanguage(1000);
    Open("ConstLight 2");
    EXPECT_EQ(Items(*Combo("DiscLevels")->ComboBoxControl()),
              (std::vector<std::string>{"eine Lichtgruppe=1", "zwei Lichtbänder=2"}));
    EXPECT_EQ(Items(*Combo("CtrlMode")->ComboBoxControl()),
              (std::vector<std::string>{"Konstantlicht=1", "Schaltbetrieb=0"}));
    EXPECT_EQ(window->Item<forms::TabStrip>("TabStrip", 0).TabItem("KEY:3").Caption(), "Äußere Gruppe");
}

// The hysteresis box shows the raw value / 4 in whole percent and stores what is typed x 4.
TEST_F(ConstLightTest, HysteresisIsShownAtAQuarterOfItsRawValue) {
    // A raw value of 60 is shown as 60 / 4 = 15. Typing 50 stores 50 × 4 = 200, and Apply writes
    // 200 to the device.
    Set("ConstLight 2", "OnOffHyst", "60");
    Open("ConstLight 2");
    EXPECT_EQ(TextBox(4).Text(), "15");
    TypeInto(4, "50");
    EXPECT_EQ(Text("OnOffHyst")->Value(), 200);
    PressApply();
    EXPECT_EQ(Get("ConstLight 2", "OnOffHyst"), "200");
}

TEST_F(ConstLightTest, AMissingGroupPropertyLeavesOneFixedGroup) {
    // A template like the demo's without DiscLevels in its INI table.
    std::string ini = ReadFile(program_dir.path() / "TorvaConstLightCtrl.ini");
    const std::string line = "DiscLevels=13\n";
    // Removes the last occurrence of the DiscLevels entry from the program's INI file before the
    // program opens.
    ini.erase(ini.rfind(line), line.size());
    std::ofstream(program_dir.path() / "TorvaConstLightCtrl.ini", std::ios::trunc) << ini;
    Open("ConstLight 2");
    auto groups = Combo("DiscLevels");
    EXPECT_FALSE(groups->Available());
    // With no property behind it, the group count falls back to one fixed, disabled group, and
    // TextBox(0) then edits the first group's setpoint.
    EXPECT_EQ(groups->Value(), 1);
    EXPECT_EQ(groups->LockMode(), LM_DISABLED);
    EXPECT_FALSE(groups->ComboBoxControl()->Enabled());
    EXPECT_EQ(groups->ComboBoxControl()->Text(), "one lighting group");
    EXPECT_EQ(BoxParameter(0), "LuxSetpoint");
}

// The controller mode of an application-dependent template comes from the object's record;
// each write keeps the property and the record alike. Another template never touches a record.
TEST_F(ConstLightTest, ApplicationDependentTemplatesKeepTheModeInARecord) {
    // The property says 1 but there is no record yet, and the window shows mode 0.
    Open("ConstLight 1");
    EXPECT_TRUE(specific::gblnAppDependent);
    EXPECT_EQ(Get("ConstLight 1", "CtrlMode"), "1");
    EXPECT_EQ(Record("ConstLight 1"), "none");
    EXPECT_EQ(Combo("CtrlMode")->Value(), 0);
    EXPECT_TRUE(window->Item<forms::Control>("lblAttention").Visible());
    // The attention hint pushes the general group down by its height: 1080 + 780 = 1860.
    EXPECT_EQ(window->Item<forms::Control>("fraGeneral").Top(), 1860);
    // The changed flag is set by hand so that OK writes even though nothing was edited; the
    // property and the record both become 0.
    decl::gblnParametersChanged = true;
    PressOK();
    EXPECT_EQ(Get("ConstLight 1", "CtrlMode"), "0");
    EXPECT_EQ(Record("ConstLight 1"), "0");

    Restart();
    Open("ConstLight 1");
    // The user picks constant light; Apply writes 1 to both the property and the record.
    Choose(0, 1);
    PressApply();
    EXPECT_EQ(Get("ConstLight 1", "CtrlMode"), "1");
    EXPECT_EQ(Record("ConstLight 1"), "1");

    Restart();
    Open("ConstLight 2");
    EXPECT_FALSE(specific::gblnAppDependent);
    EXPECT_FALSE(window->Item<forms::Control>("lblAttention").Visible());
    EXPECT_EQ(window->Item<forms::Control>("fraGeneral").Top(), 1080);
    Choose(0, 0);
    PressApply();
    EXPECT_EQ(Get("ConstLight 2", "CtrlMode"), "0");
    // For a template that is not application-dependent, only the property changes and no record is
    // created.
    EXPECT_EQ(Record("ConstLight 2"), "none");
}

// What a record written by something else reads as: its leading number, rounded half to even;
// an unreadable record is 0; a number that is no mode leaves the property's mode in force.
TEST_F(ConstLightTest, ARecordReadsAsItsLeadingNumber) {
    // Each case stores a record and opens the window. Examples: "0.5" rounds to 0; "1.5" rounds to
    // 2, which is not a mode, so the property's 1 stays; the integer 7 likewise keeps 1; 0.6
    // rounds to 1; text with no leading number and an overlong run of nines both read as 0.
    struct Case {
        runtime::Variant Stored;
        int32_t Shown;
    } cases[] = {
        {runtime::Variant(std::string("1")), 1},     {runtime::Variant(std::string("0.5")), 0},
        {runtime::Variant(std::string("1.5")), 1},   {runtime::Variant(std::string("abc")), 0},
        {runtime::Variant(std::string("")), 0},      {runtime::Variant(std::string(" 1 lux")), 1},
        {runtime::Variant(std::string(10000, '9')), 0}, {runtime::Variant(std::string(10000, 'x')), 0},
        {runtime::Variant(int32_t{7}), 1},           {runtime::Variant(0.6), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored.ToString().substr(0, 12));
        Restart();
        // The record is written directly into the object's extensions before the program starts.
        ExtensionStore().Write(Controller("ConstLight 1")->Extensions(), kRecord, c.Stored, 1);
        // This snapshot lets the test check afterwards that opening the window left the record
        // untouched.
        const std::string stored = Record("ConstLight 1");
        Open("ConstLight 1");
        EXPECT_EQ(Combo("CtrlMode")->Value(), c.Shown);
        EXPECT_FALSE(decl::gblnParametersChanged);
        EXPECT_FALSE(window->VQButtonLine->ApplyEnabled());
        // Reading writes nothing back.
        EXPECT_EQ(Record("ConstLight 1"), stored);
        // The property's own value of 1 is never rewritten by reading.
        EXPECT_EQ(Get("ConstLight 1", "CtrlMode"), "1");
    }
}

// Every read on a controller's line is a transaction: a configure start and a read each ask it
// for each property of the set once, whether its application decides the mode or not.
TEST_F(ConstLightTest, AConfigureStartAndAReadAskForEachPropertyOnce) {
    for (const char* device : {"ConstLight 1", "ConstLight 2"}) {
        SCOPED_TRACE(device);
        Restart();
        // Only opening the window is counted; the helper checks that each property of the set is
        // read exactly once during it.
        frame_testing::ExpectEachPropertyReadOnce([&] { Open(device); });
    }
}

}  // namespace
