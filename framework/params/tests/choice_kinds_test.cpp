/*
 * Tests the combo box, check box and option button parameters as they are bound to form controls
 * through the params fixture. The tests cover reading and writing the fixture's properties, values
 * that no entry carries, signedness taken from negative data, every lock mode, parameters without
 * a property, and list editing. The fixture's device starts with 3 in "Byte" and "252\t24" in
 * "Temp".
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/tests/params_fixture.h"
#include "platform/forms/user_input.h"
#include "tools/lnsnet/lnsnet.h"

namespace {

using params_testing::ParamsTest;
using testing_support::ErrorOf;

// --- combo box -------------------------------------------------------------------------------

class ComboTest : public ParamsTest {
  protected:
    // Binds combo box 1 to "Mode". Entries 0 to 3 carry 0, 1, 3 and 3; the two entries with 3 test
    // which match wins. The entries are only added when there is a property.
    std::shared_ptr<cParamComboBox> Bound(const char* cp = "Byte") {
        box = ComboBox(1);
        auto p = params->AddComboBoxParameter("Mode", box, cp ? Cp(cp) : nullptr, "Mode");
        if (cp) {
            p->AddComboBoxItem("off", 0);
            p->AddComboBoxItem("on", 1);
            p->AddComboBoxItem("auto", 3);
            p->AddComboBoxItem("auto again", 3);
        }
        return p;
    }
    std::shared_ptr<forms::ComboBox> box;
};

TEST_F(ComboTest, AValueNoEntryCarriesIsShownAsNoSelectionAndWrittenUnchanged) {
    auto p = Bound();
    p->ReadFromLns();  // the device holds 3
    EXPECT_EQ(box->ListIndex(), 2);  // the first of two entries with 3
    EXPECT_FALSE(p->Changed());
    // 7 is carried by no entry.
    SetBytes("Byte", "7");
    p->ReadFromLns();
    EXPECT_EQ(p->Value(), 7);
    EXPECT_EQ(box->ListIndex(), -1);
    EXPECT_TRUE(p->ValueIsInvalid());
    EXPECT_TRUE(params->AnyParameterValueIsInvalid());
    // Changing the device here shows that the write sends the value the parameter holds, not what
    // the device now has.
    SetBytes("Byte", "0");
    p->WriteToLns();
    EXPECT_EQ(Bytes("Byte"), "7");
    forms::user::Select(*box, 3);  // the second entry of 3 gives the same value
    EXPECT_EQ(p->Value(), 3);
    EXPECT_TRUE(p->Changed());
    EXPECT_FALSE(params->AnyParameterValueIsInvalid());
}

TEST_F(ComboTest, ANegativeItemDataMakesThePartSigned) {
    auto p = Bound();
    EXPECT_FALSE(p->SignedValue());
    // A single negative entry is enough to make the part signed.
    p->AddComboBoxItem("minus one", -1);
    EXPECT_TRUE(p->SignedValue());
    // Read as signed, the byte 255 is -1.
    SetBytes("Byte", "255");
    p->ReadFromLns();
    EXPECT_EQ(p->Value(), -1);
    EXPECT_EQ(box->List(box->ListIndex()), "minus one");
    p->SetValue(-2);
    p->WriteToLns();
    // -2 is stored as 256 - 2 = 254.
    EXPECT_EQ(Bytes("Byte"), "254");
    p->ClearComboBox();
    EXPECT_TRUE(p->SignedValue());  // never taken back by the list
    EXPECT_FALSE(p->ValueIsInComboList(0));
}

TEST_F(ComboTest, LockModesEnableColourAndSelect) {
    struct Case {
        eLockMode mode;
        bool enabled;
        forms::Color back;
        int32_t index;
    };
    const std::vector<Case> cases = {
        {LM_UNLOCKED, true, forms::color::WindowBackground, 1},
        {LM_LOCKED, false, forms::color::ButtonFace, 0},  // as it was before: nothing changes
        {LM_DISABLED, false, forms::color::WindowBackground, 1},
        {LM_DISABLED_NO_VALUE, false, forms::color::WindowBackground, -1},
        {LM_DISABLED_GREY, false, forms::color::ButtonFace, 1},
        {LM_DISABLED_GREY_NO_VALUE, false, forms::color::ButtonFace, -1},
        {LM_DISABLED_GREY_TEXT, false, forms::color::ButtonFace, 0},
    };
    // Each round puts the parameter in LM_DISABLED_GREY with value 1 (entry 1), then shows entry 0
    // directly, so each mode shows whether it shows the value again (1), leaves the box alone (0)
    // or empties it (-1).
    auto p = Bound();
    for (const auto& c : cases) {
        p->SetLockMode(LM_DISABLED_GREY);
        p->SetValue(1);
        // With routing off, the box changes without the parameter hearing of it.
        route_events = false;
        box->SetListIndex(0);  // shown otherwise than the value
        route_events = true;
        p->SetChanged(false);
        const int32_t value = p->Value();
        p->SetLockMode(c.mode);
        EXPECT_EQ(box->Enabled(), c.enabled) << c.mode;
        EXPECT_EQ(box->BackColor(), c.back) << c.mode;
        EXPECT_EQ(box->ListIndex(), c.index) << c.mode;
        if (c.index == -1) {
            EXPECT_EQ(p->Value(), value) << c.mode;
            EXPECT_FALSE(p->Changed()) << c.mode;
            p->SetValue(3);  // stored, not shown, while the mode lasts
            EXPECT_EQ(box->ListIndex(), -1);
            EXPECT_EQ(p->Value(), 3);
        }
    }
}

TEST_F(ComboTest, WithoutPropertyTheBoxIsGreyEmptyAndStaysSo) {
    // Without a property, no entries come from Bound; the one added here shows that even a listed
    // value is not shown.
    auto p = Bound(nullptr);
    p->AddComboBoxItem("on", 1);
    EXPECT_FALSE(p->Available());
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(box->BackColor(), forms::color::ButtonFace);
    p->SetValue(1);
    EXPECT_EQ(box->ListIndex(), -1);
    p->SetValue(9);
    EXPECT_FALSE(params->AnyParameterValueIsInvalid());  // never asked while unavailable
    p->WriteToLns();
    // The write leaves the device's 3 untouched.
    EXPECT_EQ(Bytes("Byte"), "3");
}

TEST_F(ComboTest, ControlUpdatesCanBeHeldWhileTheListChanges) {
    auto p = Bound();
    p->SetValue(1);
    p->SetControlUpdatesEnabled(false);
    p->SetValue(3);
    // While updates are held, the box keeps showing entry 1 for the old value 1.
    EXPECT_EQ(box->ListIndex(), 1);
    p->SetChanged(false);
    p->SetControlUpdatesEnabled(true);
    // Turning updates back on shows the stored value and marks the parameter changed, as
    // UpdateComboBox does below.
    EXPECT_EQ(box->ListIndex(), 2);
    EXPECT_TRUE(p->Changed());
    p->SetChanged(false);
    p->UpdateComboBox();
    EXPECT_TRUE(p->Changed());
}

// The invalid entry is shown red; a valid choice shows the box normally again.
TEST_F(ComboTest, TheInvalidEntryIsMarkedUntilAValidChoice) {
    auto p = Bound();
    p->SetValue(3);
    p->SetInvalidItemString("(invalid)");
    p->SetChanged(false);
    // Showing the invalid entry puts it in front of the list, selects it, sets the value to 0 and
    // marks a change. Every other entry moves down by one.
    p->ShowInvalidItem();
    EXPECT_EQ(box->List(0), "(invalid)");
    EXPECT_EQ(box->ListIndex(), 0);
    EXPECT_EQ(box->ForeColor(), 255u);
    EXPECT_EQ(p->Value(), 0);
    EXPECT_TRUE(p->Changed());
    forms::user::Select(*box, 2);  // "on"
    EXPECT_EQ(p->Value(), 1);
    EXPECT_NE(box->ForeColor(), 255u);
}

TEST_F(ComboTest, ListOperations) {
    auto p = Bound();
    // Only the first entry carrying 3 goes, so "auto again" moves to index 2; data no entry
    // carries removes nothing.
    p->RemoveComboBoxItemByItemData(3);
    ASSERT_EQ(box->ListCount(), 3);
    EXPECT_EQ(box->List(2), "auto again");
    p->RemoveComboBoxItemByItemData(42);
    EXPECT_EQ(box->ListCount(), 3);
    // After removing "off" the list is "on", "auto again", so index 1 gives 3.
    p->RemoveComboBoxItem(0);
    EXPECT_EQ(box->List(0), "on");
    p->SetValueByComboListItemIndex(1);
    EXPECT_EQ(p->Value(), 3);
    EXPECT_TRUE(p->CurrentValueIsInComboList());
    EXPECT_NE(ErrorOf([&] { p->SetValueByComboListItemIndex(9); }), 0);
    // Binding empties the box.
    p->SetComboBoxControl(box);
    EXPECT_EQ(box->ListCount(), 0);
    EXPECT_EQ(ErrorOf([&] { p->SetComboBoxControl(TextBox(5)); }), runtime::err::TypeMismatch);
}

// --- check box -------------------------------------------------------------------------------

class CheckTest : public ParamsTest {
  protected:
    // Binds check box 1 to "Alarm", with or without a property.
    std::shared_ptr<cParamCheckBox> Bound(const char* cp = "Byte") {
        box = CheckBox(1);
        return params->AddCheckBoxParameter("Alarm", box, cp ? Cp(cp) : nullptr, "Alarm");
    }
    std::shared_ptr<forms::CheckBox> box;
};

TEST_F(CheckTest, ValuesShowAsCheckedUncheckedOrRed) {
    auto p = Bound();
    p->SetValue(0);  // both numbers are 0 until set: checked wins
    EXPECT_EQ(box->Value(), 1);
    p->SetValueChecked(1);
    p->SetValueUnchecked(0);
    struct Case {
        int32_t value;
        int16_t state;
        bool red;
    };
    // A value that matches neither number leaves the box's state as it was and only turns it red:
    // after 0 the case with 2 stays unchecked.
    for (const Case& c : std::vector<Case>{{1, 1, false}, {0, 0, false}, {2, 0, true}, {1, 1, false}}) {
        p->SetValue(c.value);
        EXPECT_EQ(box->Value(), c.state) << c.value;
        EXPECT_EQ(box->ForeColor() == 255u, c.red) << c.value;
    }
    // After 1 the box is checked, so here it stays checked.
    p->SetValue(2);            // the box stays checked, red
    forms::user::Click(*box);  // a click takes a valid state and shows it normally again
    EXPECT_EQ(p->Value(), 0);
    EXPECT_NE(box->ForeColor(), 255u);
    EXPECT_TRUE(p->Changed());
}

TEST_F(CheckTest, ANegativeNumberMakesThePartSigned) {
    auto p = Bound();
    // A negative checked number makes the part signed, so 255 reads as -1 and shows as checked.
    p->SetValueChecked(-1);
    EXPECT_TRUE(p->SignedValue());
    SetBytes("Byte", "255");
    p->ReadFromLns();
    EXPECT_EQ(p->Value(), -1);
    EXPECT_EQ(box->Value(), 1);
    // A read does not count as a change.
    EXPECT_FALSE(p->Changed());
    forms::user::Click(*box);
    EXPECT_EQ(p->Value(), 0);
    p->WriteToLns();
    EXPECT_EQ(Bytes("Byte"), "0");
}

TEST_F(CheckTest, LockModes) {
    struct Case {
        eLockMode mode;
        bool enabled;
        int16_t state;
    };
    const std::vector<Case> cases = {
        {LM_UNLOCKED, true, 1},   {LM_LOCKED, false, 0}, {LM_DISABLED, false, 1},
        {LM_DISABLED_NO_VALUE, false, 0}, {LM_DISABLED_GREY, false, 1},
        {LM_DISABLED_GREY_NO_VALUE, false, 0}, {LM_DISABLED_GREY_TEXT, false, 0},
    };
    // Each round puts the parameter in LM_DISABLED with value 1, then unchecks the box directly,
    // so the expected state shows which modes check it again (1) and which leave or clear it (0).
    auto p = Bound();
    p->SetValueChecked(1);
    for (const auto& c : cases) {
        p->SetLockMode(LM_DISABLED);
        p->SetValue(1);
        route_events = false;
        box->SetValue(0);  // shown otherwise than the value
        route_events = true;
        const int32_t value = p->Value();
        p->SetChanged(false);
        p->SetLockMode(c.mode);
        EXPECT_EQ(p->LockMode(), c.mode);
        EXPECT_EQ(box->Enabled(), c.enabled) << c.mode;
        EXPECT_EQ(box->Value(), c.state) << c.mode;
        // The no-value modes only clear the box: the value and the change mark stay as they were.
        if (c.mode == LM_DISABLED_NO_VALUE || c.mode == LM_DISABLED_GREY_NO_VALUE) {
            EXPECT_EQ(p->Value(), value);
            EXPECT_FALSE(p->Changed());
        }
    }
}

TEST_F(CheckTest, WithoutPropertyTheBoxStaysLockedAndEmpty) {
    auto p = Bound(nullptr);
    EXPECT_FALSE(p->Available());
    EXPECT_EQ(p->LockMode(), LM_DISABLED_GREY_NO_VALUE);
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(box->Value(), 0);
    // Unlocking is refused without a property: the mode stays LM_DISABLED_GREY_NO_VALUE.
    p->SetLockMode(LM_UNLOCKED);
    p->SetValue(0);
    EXPECT_EQ(p->LockMode(), LM_DISABLED_GREY_NO_VALUE);
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(box->Value(), 0);
    p->WriteToLns();
    p->ReadFromLns();
    // Neither the write nor the read touches the device's 3.
    EXPECT_EQ(Bytes("Byte"), "3");
}

// --- option buttons --------------------------------------------------------------------------

class OptionTest : public ParamsTest {
  protected:
    // Adds one option button per text to "Choice"; button i has index i and carries values[i].
    std::shared_ptr<cParamOptBtn> Group(const char* cp, std::vector<std::string> values) {
        auto p = params->AddOptionButtonParameter("Choice", cp ? Cp(cp) : nullptr, "Choice");
        for (size_t i = 0; i < values.size(); ++i) {
            buttons.push_back(OptionButton(static_cast<int16_t>(i)));
            p->AddOptionButton(buttons.back(), values[i]);
        }
        return p;
    }
    std::vector<std::shared_ptr<forms::OptionButton>> buttons;
};

TEST_F(OptionTest, TheWholePropertyIsReadAndWrittenAsRawText) {
    // Buttons 1 and 2 carry the same text, so the test can check which one a value selects.
    auto p = Group("Temp", {"252\t24", "0\t0", "0\t0"});
    EXPECT_EQ(buttons[0]->Tag(), "Choice");
    p->SetChanged(true);
    p->ReadFromLns();
    EXPECT_EQ(p->Value(), "252\t24");
    EXPECT_TRUE(buttons[0]->Value());
    EXPECT_FALSE(p->Changed());
    // The read sets the raw format only while it reads; the property's own format comes back
    // afterwards.
    EXPECT_EQ(Cp("Temp")->FormatSpec(), "SIGNED");
    // Clicking button 2 gives the shared text and marks a change, and SetValue then checks button
    // 1, the first one with that text.
    forms::user::Click(*buttons[2]);
    EXPECT_EQ(p->Value(), "0\t0");
    EXPECT_TRUE(p->Changed());
    p->SetValue("252\t24");
    p->SetValue("0\t0");  // the first button with the text is checked
    EXPECT_TRUE(buttons[1]->Value());
    p->WriteToLns();
    EXPECT_FALSE(p->Changed());
    EXPECT_EQ(Bytes("Temp"), "0\t0");
    EXPECT_EQ(p->ConfigProperty()->FormatSpec(), "SIGNED");
}

TEST_F(OptionTest, ATextNoButtonCarriesIsKeptAndWrittenBack) {
    auto p = Group("Byte", {"1", "0"});
    // The text is trimmed before it is matched against the buttons.
    p->SetValue(" 1 ");
    EXPECT_EQ(p->Value(), "1");
    EXPECT_TRUE(buttons[0]->Value());
    // No button carries "3": the value is kept, while button 0 stays checked from before.
    p->ReadFromLns();  // the device holds 3
    EXPECT_EQ(p->Value(), "3");
    EXPECT_TRUE(buttons[0]->Value());
    SetBytes("Byte", "0");
    p->WriteToLns();
    EXPECT_EQ(Bytes("Byte"), "3");
}

// A write the device refuses is reported, keeps Changed and restores the format.
TEST_F(OptionTest, ARefusedWriteIsReported) {
    auto p = Group("Temp", {"1\t2"});
    std::ostringstream out, err;
    // Makes the device refuse writes of "Temp" for the rest of the test.
    ASSERT_EQ(lnsnet::Run({"fault", "Net", "Probe1", "cp-write", "--object", "Temp"}, out, err), 0);
    p->SetValue("1\t2");
    EXPECT_NE(ErrorOf([&] { p->WriteToLns(); }), 0);
    EXPECT_TRUE(p->Changed());
    EXPECT_EQ(p->ConfigProperty()->FormatSpec(), "SIGNED");
    // The device ends up holding its first value after both failures.
    p->SetValue("not bytes");
    EXPECT_EQ(ErrorOf([&] { p->WriteToLns(); }), static_cast<int32_t>(0x80047004u));
    EXPECT_EQ(Bytes("Temp"), "252\t24");
}

TEST_F(OptionTest, LockModesDisableEveryButton) {
    auto p = Group("Byte", {"1", "3"});
    p->SetValue("3");
    // This mode clears every button and disables it. A value set while the mode lasts is stored
    // but not shown until the group is unlocked.
    p->SetLockMode(LM_DISABLED_GREY_NO_VALUE);
    EXPECT_FALSE(buttons[0]->Value());
    EXPECT_FALSE(buttons[1]->Value());
    EXPECT_FALSE(buttons[1]->Enabled());
    p->SetValue("3");
    EXPECT_FALSE(buttons[1]->Value());
    p->SetLockMode(LM_UNLOCKED);
    EXPECT_TRUE(buttons[1]->Value());
    EXPECT_TRUE(buttons[1]->Enabled());
    p->SetLockMode(LM_LOCKED);  // unlike the other kinds, mode 1 disables the buttons
    EXPECT_FALSE(buttons[0]->Enabled());
    EXPECT_TRUE(buttons[1]->Value());
    // The group has two buttons, so index 3 is out of range.
    EXPECT_EQ(ErrorOf([&] { p->OptionButton(3); }), runtime::err::SubscriptOutOfRange);
    EXPECT_EQ(ErrorOf([&] { p->OptionButton_Click_Event(0); }), runtime::err::SubscriptOutOfRange);
}

TEST_F(OptionTest, AnExternalGroupMovesNoData) {
    // "Byte" is bound directly, not through an external mirror.
    auto p = Group("Byte", {"1"});
    p->SetValue("1");
    p->WriteToExtCp();  // not external: nothing at all
    EXPECT_TRUE(p->Changed());
    EXPECT_FALSE(p->CpIsExternal());
}

// Without a property the lock finds no button yet; buttons added later join the group locked
// and never show a value.
TEST_F(OptionTest, WithoutPropertyLaterButtonsShowNoValue) {
    // Without a property the group is locked from the start; buttons added afterwards are disabled
    // and never checked by a value.
    auto p = Group(nullptr, {"1", "0"});
    EXPECT_FALSE(p->Available());
    EXPECT_EQ(p->LockMode(), LM_DISABLED_GREY_NO_VALUE);
    EXPECT_FALSE(buttons[0]->Enabled());
    EXPECT_FALSE(buttons[1]->Enabled());
    p->SetValue("1");
    EXPECT_FALSE(buttons[0]->Value());
    // The write and the read are only expected to run without raising.
    p->WriteToLns();
    p->ReadFromLns();
}

}  // namespace
