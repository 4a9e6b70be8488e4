/*
 * Tests the registry's bookkeeping. This covers the factories that bind parameters to controls and
 * properties, uniqueness of names within each kind, lookups by name and by control index, and
 * routing of control events. It also covers the forced locking of parameters whose property is
 * missing and the lists a write to the device is built from. Most tests build parameters on the
 * fixture's properties and controls, then check counts, names or control state. Names flattens a
 * returned collection so that a whole list compares in one expectation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/params/cConfigProp.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamASCII.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/tests/params_fixture.h"

namespace {

using params_testing::ParamsTest;
using testing_support::ErrorOf;

// Items of the write lists are plain strings, parameters or configuration properties; an object
// that is no ParamCommon is taken to be a property.
std::vector<std::string> Names(const runtime::Collection& list) {
    std::vector<std::string> names;
    for (const auto& item : list) {
        if (!item.IsObject()) {
            names.push_back(item.ToString());
        } else if (auto p = std::dynamic_pointer_cast<ParamCommon>(item.ToObject())) {
            names.push_back(p->Name());
        } else {
            names.push_back(std::static_pointer_cast<lns::ConfigProperty>(item.ToObject())->Name());
        }
    }
    return names;
}

TEST_F(ParamsTest, AnEmptyRegistryHasNothingToWriteAndNothingInvalid) {
    // The registry's class id is expected to be 1000. With nothing added, every count and every
    // write list is empty and no value is invalid.
    EXPECT_EQ(params->ClassId(), 1000);
    EXPECT_EQ(params->System(), system);
    EXPECT_FALSE(params->AnyParameterValueIsInvalid());
    EXPECT_EQ(params->GetAllParamsShouldBeWrittenToLns()->Count(), 0);
    EXPECT_EQ(params->GetAllCpsShouldBeWrittenToLns()->Count(), 0);
    EXPECT_EQ(params->GetAllCpNamesShouldBeWrittenToLns()->Count(), 0);
    for (int32_t count : {params->TextBoxParameterCount(), params->ComboBoxParameterCount(),
                          params->CheckBoxParameterCount(), params->OptionButtonParameterCount(),
                          params->Parameter1ByteCount(), params->Parameter2ByteCount(),
                          params->ParameterAsciiCount(), params->ConfigPropsCount(),
                          params->AllParameters()->Count()}) {
        EXPECT_EQ(count, 0);
    }
}

// Names are unique per kind without regard to letter case; a refused parameter is in no list.
TEST_F(ParamsTest, NamesAreUniqueWithinAKind) {
    params->AddComboBoxParameter("Mode", ComboBox(1), Cp("Byte"), "Byte");
    auto second = ComboBox(2);
    // "MODE" collides with "Mode" even though the case differs, while the 1-byte parameter "Mode"
    // below is accepted because it is another kind.
    EXPECT_EQ(ErrorOf([&] { params->AddComboBoxParameter("MODE", second, Cp("Byte"), "Byte"); }),
              runtime::err::KeyAlreadyUsed);
    EXPECT_EQ(params->ComboBoxParameterCount(), 1);
    EXPECT_EQ(params->AllParameters()->Count(), 1);
    params->Add1ByteParameter("Mode", Cp("Byte"), "Byte");
    EXPECT_EQ(params->AllParameters()->Count(), 2);
    // Lookup ignores case too and returns the stored spelling. An unknown name raises InvalidCall,
    // and position 2 is out of range with a single combo box.
    EXPECT_EQ(params->ComboBoxParameterByName("mode")->Name(), "Mode");
    EXPECT_EQ(ErrorOf([&] { params->ComboBoxParameterByName("Absent"); }), runtime::err::InvalidCall);
    EXPECT_EQ(ErrorOf([&] { params->ComboBoxParameter(2); }), runtime::err::SubscriptOutOfRange);
    // Mirrors follow the same rule: "m" is refused after "M" even though it comes without a
    // property.
    EXPECT_EQ(ErrorOf([&] { params->AddConfigProp("M", Cp("Word"), "Word"); params->AddConfigProp("m", nullptr, ""); }),
              runtime::err::KeyAlreadyUsed);
}

// The control given with a name already used keeps its Tag, contents and state, so that its
// events never reach the parameter that has the name.
TEST_F(ParamsTest, ARefusedNameLeavesItsControlAsItWas) {
    params->AddTextBoxParameter("Delay", TextBox(1), Cp("Word"), "Word");
    params->AddComboBoxParameter("Mode", ComboBox(1), Cp("Byte"), "Byte");
    params->AddCheckBoxParameter("On", CheckBox(1), Cp("Byte"), "Byte");
    params->AddOptionButtonParameter("Choice", Cp("Byte"), "Byte");
    auto text = TextBox(2);
    route_events = false;  // no parameter has the box yet
    text->SetText("12");
    route_events = true;
    auto combo = ComboBox(2);
    combo->AddItem("kept");
    auto check = CheckBox(2);
    struct Case {
        std::shared_ptr<forms::Control> control;
        std::function<void()> add;  // without a property, which would lock the control
    } cases[] = {
        {text, [&] { params->AddTextBoxParameter("DELAY", text, nullptr, ""); }},
        {combo, [&] { params->AddComboBoxParameter("mode", combo, nullptr, ""); }},
        {check, [&] { params->AddCheckBoxParameter("ON", check, nullptr, ""); }},
    };
    // On success a factory writes the parameter's name into the control's Tag, so here the Tag
    // must stay "Spare" and the control must stay enabled after the refusal.
    for (auto& c : cases) {
        c.control->SetTag("Spare");
        EXPECT_EQ(ErrorOf(c.add), runtime::err::KeyAlreadyUsed) << c.control->Name();
        EXPECT_EQ(c.control->Tag(), "Spare") << c.control->Name();
        EXPECT_TRUE(c.control->Enabled()) << c.control->Name();
    }
    // The text typed and the item added before the refusals are still there.
    EXPECT_EQ(text->Text(), "12");
    EXPECT_EQ(combo->ListCount(), 1);
    EXPECT_EQ(ErrorOf([&] { params->AddOptionButtonParameter("choice", nullptr, ""); }),
              runtime::err::KeyAlreadyUsed);
    EXPECT_EQ(params->AllParameters()->Count(), 4);
}

// A rule of the window may give any lock mode to a parameter the device lacks: its control
// stays disabled, grey and empty, whatever value the parameter takes meanwhile.
TEST_F(ParamsTest, AParameterTheDeviceLacksStaysLockedWhateverModeItIsGiven) {
    auto text_box = TextBox(1);
    auto text = params->AddTextBoxParameter("Level", text_box, nullptr, "Level");
    auto combo_box = ComboBox(1);
    auto combo = params->AddComboBoxParameter("Mode", combo_box, nullptr, "Mode");
    combo->AddComboBoxItem("zero", 0);
    auto group = params->AddOptionButtonParameter("Memory", nullptr, "Memory");
    const std::vector<std::shared_ptr<forms::OptionButton>> buttons = {OptionButton(0), OptionButton(1)};
    group->AddOptionButton(buttons[0], "1");
    group->AddOptionButton(buttons[1], "0");
    // Every lock mode is tried, and the values are set again after each one, so a control that any
    // mode left filled or enabled would show up here.
    for (const eLockMode mode : {LM_UNLOCKED, LM_LOCKED, LM_DISABLED, LM_DISABLED_NO_VALUE, LM_DISABLED_GREY,
                                 LM_DISABLED_GREY_NO_VALUE, LM_DISABLED_GREY_TEXT}) {
        SCOPED_TRACE(static_cast<int>(mode));
        text->SetLockMode(mode);
        text->SetValueCalc(0);
        combo->SetLockMode(mode);
        combo->SetValue(0);
        group->SetLockMode(mode);
        group->SetValue("0");
        for (const ControlBoundParam* p : {static_cast<ControlBoundParam*>(text.get()),
                                           static_cast<ControlBoundParam*>(combo.get()),
                                           static_cast<ControlBoundParam*>(group.get())}) {
            // The mode read back is the forced one, not the one just given.
            EXPECT_EQ(p->LockMode(), LM_DISABLED_GREY_NO_VALUE) << p->Name();
        }
        EXPECT_FALSE(text_box->Enabled());
        EXPECT_EQ(text_box->BackColor(), forms::color::ButtonFace);
        EXPECT_EQ(text_box->Text(), "");
        EXPECT_FALSE(combo_box->Enabled());
        EXPECT_EQ(combo_box->BackColor(), forms::color::ButtonFace);
        EXPECT_EQ(combo_box->ListIndex(), -1);
        for (const auto& button : buttons) {
            EXPECT_FALSE(button->Enabled()) << button->Index();
            EXPECT_FALSE(button->Value()) << button->Index();
        }
    }
    // A box of the window only, with no property by design, is the window's to unlock.
    auto own_box = TextBox(2);
    auto own = params->AddTextBoxParameter("Tolerance", own_box, nullptr, "Tolerance");
    // SetWindowOnly(true) lifts the forced lock, so the given LM_UNLOCKED holds and the value 4 is
    // shown.
    own->SetWindowOnly(true);
    own->SetLockMode(LM_UNLOCKED);
    own->SetValueCalc(4);
    EXPECT_EQ(own->LockMode(), LM_UNLOCKED);
    EXPECT_TRUE(own_box->Enabled());
    EXPECT_EQ(own_box->Text(), "4");
}

TEST_F(ParamsTest, TheFactoriesBindAndRecordWhatTheyAreGiven) {
    auto one = params->Add1ByteParameter("One", nullptr, "OneIni");
    EXPECT_FALSE(one->Available());
    EXPECT_EQ(one->CpIniName(), "OneIni");  // recorded even without a property
    // Expected class ids by kind: 1002 combo box, 1003 check box, 1004 option button, 1005 1-byte,
    // 1006 2-byte, 1008 text, and 1007 for a mirror.
    EXPECT_EQ(one->ClassId(), 1005);
    EXPECT_EQ(params->Add2ByteParameter("Two", Cp("Word"), "W")->ClassId(), 1006);
    EXPECT_EQ(params->AddAsciiParameter("Text", Cp("Label"), "L")->ClassId(), 1008);
    auto check = CheckBox(1);
    auto c = params->AddCheckBoxParameter("Check", check, Cp("Byte"), "B");
    EXPECT_EQ(c->ClassId(), 1003);
    // Binding writes the parameter's name into the control's Tag, which the event handlers use to
    // find the parameter.
    EXPECT_EQ(check->Tag(), "Check");
    EXPECT_EQ(c->Parent(), params);
    EXPECT_EQ(params->AddOptionButtonParameter("Opt", Cp("Byte"), "B")->ClassId(), 1004);
    EXPECT_EQ(params->AddComboBoxParameter("Combo", ComboBox(1), Cp("Byte"), "B")->ClassId(), 1002);
    const std::vector<std::string> order = {"One", "Two", "Text", "Check", "Opt", "Combo"};
    // AllParameters keeps the order of creation across all kinds.
    EXPECT_EQ(Names(*params->AllParameters()), order);
    // A parameter that outlives its registry no longer reaches it.
    params.reset();
    // The registry is destroyed although c lives on, so a parameter holds no owning reference to
    // its registry.
    EXPECT_EQ(ErrorOf([&] { c->Parent(); }), runtime::err::ObjectNotSet);
}

TEST_F(ParamsTest, ParametersAreFoundByControlIndexAndByName) {
    auto a = params->AddTextBoxParameter("A", TextBox(4), Cp("Word"), "Word");
    auto b = params->AddTextBoxParameter("B", TextBox(7), Cp("Word"), "Word");
    EXPECT_EQ(params->TextBoxParameterByControlIndex(7), b);
    // Index lookups answer nullptr, not an error, when no control of that kind has the index.
    EXPECT_EQ(params->TextBoxParameterByControlIndex(5), nullptr);
    auto combo = params->AddComboBoxParameter("X", ComboBox(3), Cp("Byte"), "Byte");
    EXPECT_EQ(params->ComboBoxParameterByControlIndex(3), combo);
    EXPECT_EQ(params->ComboBoxParameterByControlIndex(4), nullptr);

    struct Case {
        const char* name;
        int16_t type;
        ParamRef expected;
        int32_t error;
    };
    // A 1-byte parameter also named "X" makes the name ambiguous across kinds, and the type
    // argument resolves that.
    auto one = params->Add1ByteParameter("X", Cp("Byte"), "Byte");
    // Type 0 searches every kind, and an unknown name gives nullptr without error. "A" with 1005
    // searches only 1-byte parameters and raises InvalidCall, because A is a text box.
    const std::vector<Case> cases = {
        {"A", 0, a, 0},
        {"X", 0, one, 0},         // 1-byte parameters are searched first
        {"X", 1002, combo, 0},
        {"Nobody", 0, nullptr, 0},
        {"A", 1005, nullptr, runtime::err::InvalidCall},
        {"A", 1008, a, 0},        // text parameters are not searched: any kind but those
    };
    for (const auto& c : cases) {
        // found stays empty when the lookup raises, so error cases compare against nullptr.
        ParamRef found;
        EXPECT_EQ(ErrorOf([&] { found = params->ParameterAllByName(c.name, c.type); }), c.error)
            << c.name << " " << c.type;
        EXPECT_EQ(found, c.expected) << c.name << " " << c.type;
    }
}

// The window passes the control that fired; the registry finds the parameter by Tag or identity.
TEST_F(ParamsTest, ControlEventsAreRoutedToTheBoundParameter) {
    auto box = TextBox(1);
    auto p = params->AddTextBoxParameter("Delay", box, Cp("Word"), "Word");
    // SetText fires Change, which the fixture routes to the registry, so the value follows the
    // text: "17" becomes 17.
    box->SetText("17");
    EXPECT_EQ(p->Value(), 17);
    forms::TextBox monitor("Monitor");
    monitor.SetTag("NoSuchParameter");
    // A Tag that names no parameter raises InvalidCall. The combo box and check box below were
    // never bound, and their events pass without error.
    EXPECT_EQ(ErrorOf([&] { params->TextBox_Change_Event(monitor); }), runtime::err::InvalidCall);

    forms::ComboBox loose("Loose");
    params->ComboBox_Change_Event(loose);  // bound to nothing: ignored
    forms::CheckBox loose_check("LooseCheck");
    params->CheckBox_Click_Event(loose_check);

    auto group = params->AddOptionButtonParameter("Group", Cp("Byte"), "Byte");
    auto first = OptionButton(0);
    auto second = OptionButton(1);
    group->AddOptionButton(first, "1");
    group->AddOptionButton(second, "2");
    // Each button carries the value the group takes when it is chosen, so checking the second
    // makes the group's value "2".
    second->SetValue(true);
    EXPECT_EQ(group->Value(), "2");
    forms::OptionButton stranger("Stranger");
    stranger.SetTag("Group");
    params->OptionButton_Click_Event(stranger);  // not one of the group's buttons
    EXPECT_EQ(group->Value(), "2");
}

// A property is listed once however many parameters share it, in the order of its first
// parameter; kinds go 1-byte, 2-byte, check box, combo box, option button, text box, text.
TEST_F(ParamsTest, TheListsOfAWriteFollowTheKindOrder) {
    // The parameters are added out of kind order so that the lists show the registry's own order.
    params->AddTextBoxParameter("Box", TextBox(1), Cp("Word"), "Word");
    params->AddComboBoxParameter("Combo", ComboBox(1), Cp("Byte"), "Byte");
    auto high = params->Add1ByteParameter("High", Cp("Trio"), "Trio");
    high->ConsiderPartOfCpOnly(1);
    auto low = params->Add1ByteParameter("Low", Cp("Trio"), "Trio");
    low->ConsiderPartOfCpOnly(2);
    // Missing has no property and Skipped is marked not to be written, so neither is listed; with
    // Skipped left out, Minus has no parameter to list it.
    params->Add1ByteParameter("Missing", nullptr, "Gone");
    params->Add2ByteParameter("Skipped", Cp("Minus"), "Minus")->SetDontWriteToLns(true);
    auto mirror = params->AddConfigProp("Mirror", Cp("Table"), "Table");
    // External reaches Table through the mirror, so Table is listed in the 2-byte position.
    params->Add2ByteParameterExtCp("External", mirror);
    params->AddAsciiParameter("Text", Cp("Label"), "Label");

    EXPECT_EQ(Names(*params->GetAllParamsShouldBeWrittenToLns()),
              (std::vector<std::string>{"High", "Low", "External", "Combo", "Box", "Text"}));
    // High and Low share Trio, which is listed once. CP names come back as plain strings in the
    // same order as the properties.
    EXPECT_EQ(Names(*params->GetAllCpsShouldBeWrittenToLns()),
              (std::vector<std::string>{"Trio", "Table", "Byte", "Word", "Label"}));
    EXPECT_EQ(Names(*params->GetAllCpNamesShouldBeWrittenToLns()),
              (std::vector<std::string>{"Trio", "Table", "Byte", "Word", "Label"}));
}

}  // namespace
