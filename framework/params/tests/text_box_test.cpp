#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/params/cParamTextBox.h"
#include "framework/params/tests/params_fixture.h"

namespace {

using testing_support::ErrorOf;

class TextBoxTest : public params_testing::ParamsTest {
  protected:
    std::shared_ptr<cParamTextBox> Bound(const char* cp = "Word") {
        box = TextBox(1);
        return params->AddTextBoxParameter("Delay", box, cp ? Cp(cp) : nullptr, cp ? cp : "");
    }
    // The user changes the text and leaves the box.
    bool TypeAndLeave(const std::string& text) {
        box->SetText(text);
        bool cancel = false;
        box->Validate(cancel);
        box->LostFocus();
        return cancel;
    }
    std::shared_ptr<forms::TextBox> box;
};

TEST_F(TextBoxTest, ANewParameterHasThePresetOfAnUnsignedNumber) {
    auto p = Bound();
    EXPECT_EQ(p->ClassId(), 1001);
    EXPECT_EQ(p->Factor(), 1);
    EXPECT_EQ(p->Resolution(), RES_1);
    EXPECT_EQ(p->RangeMin(), 0.0f);
    EXPECT_EQ(p->RangeMax(), 65535.0f);
    EXPECT_EQ(p->TextBoxRangeMin(), 0.0f);
    EXPECT_EQ(p->TextBoxRangeMax(), 65535.0f);
    EXPECT_EQ(p->Unit(), UNIT_No);
    EXPECT_EQ(p->UnitMnemonic(), "");
    EXPECT_EQ(box->MaxLength(), 5);
    EXPECT_EQ(p->KeysAllowed(), KA_Numbers);
    EXPECT_EQ(box->Tag(), "Delay");
    EXPECT_EQ(box->Text(), "0");
    EXPECT_EQ(p->CpIniName(), "Word");
}

struct PresetCase {
    eSnvtType type;
    int32_t factor;
    eResolution resolution;
    float min, max;
    const char* unit;
    int32_t max_length;
    eKeysAllowed keys;
};

TEST_F(TextBoxTest, StandardTypesPresetScaleRangeUnitLengthAndKeys) {
    const std::vector<PresetCase> cases = {
        {unsigned_, 1, RES_1, 0, 65535, "", 5, KA_Numbers},
        {SNVT_angle_deg, 50, RES_0_0_2, -359.9f, 360, "\xC2\xB0", 7, KA_NumbersFloatNeg},
        {SNVT_lev_cont, 2, RES_0_5, 0, 100, "%", 5, KA_NumbersFloat},
        {SNVT_lev_percent, 200, RES_0_0_5, -163.84f, 163.83f, "%", 7, KA_NumbersFloatNeg},
        {SNVT_lux, 1, RES_1, 0, 65535, "Lux", 5, KA_Numbers},
        {SNVT_speed, 10, RES_0_1, 0, 6553.5f, "m/s", 6, KA_NumbersFloat},
        {SNVT_speed_mil, 1000, RES_0_0_0_1, 0, 65.535f, "m/s", 6, KA_NumbersFloat},
        {SNVT_switch_Value, 2, RES_0_5, 0, 100, "%", 5, KA_NumbersFloat},
        {SNVT_temp_p, 100, RES_0_0_1, -273.17f, 327.67f, "\xC2\xB0" "C", 7, KA_NumbersFloatNeg},
        {SNVT_time_min, 1, RES_1, 0, 65535, "min", 5, KA_Numbers},
        {SNVT_time_sec, 10, RES_0_1, 0, 6553.5f, "s", 6, KA_NumbersFloat},
    };
    auto p = Bound();
    for (const auto& c : cases) {
        p->SetSnvtType(SNVT_switch);  // a type without preset changes nothing else
        p->SetSnvtType(c.type);
        EXPECT_EQ(p->Factor(), c.factor) << c.type;
        EXPECT_EQ(p->Resolution(), c.resolution) << c.type;
        EXPECT_EQ(p->RangeMin(), c.min) << c.type;
        EXPECT_EQ(p->RangeMax(), c.max) << c.type;
        EXPECT_EQ(p->TextBoxRangeMin(), c.min) << c.type;
        EXPECT_EQ(p->TextBoxRangeMax(), c.max) << c.type;
        EXPECT_EQ(p->UnitMnemonic(), c.unit) << c.type;
        EXPECT_EQ(box->MaxLength(), c.max_length) << c.type;
        EXPECT_EQ(p->KeysAllowed(), c.keys) << c.type;
    }
    p->SetSnvtType(SNVT_switch);
    EXPECT_EQ(p->SnvtType(), SNVT_switch);
    EXPECT_EQ(p->Factor(), 10);
    EXPECT_EQ(p->UnitMnemonic(), "s");
}

TEST_F(TextBoxTest, UnitsAndStepsFollowTheirTables) {
    auto p = Bound();
    p->SetUnit(UNIT_Second);
    p->SetUnit(UNIT_UserDefined);
    EXPECT_EQ(p->UnitMnemonic(), "s");
    p->SetUnit(UNIT_Ampere);
    EXPECT_EQ(p->UnitMnemonic(), "");
    p->SetUnit(static_cast<eUnit>(77));
    EXPECT_EQ(p->UnitMnemonic(), "");
    p->SetUnitMnemonic("kWh");
    EXPECT_EQ(p->Unit(), UNIT_UserDefined);
    EXPECT_EQ(p->UnitMnemonic(), "kWh");

    p->SetResolution2(0.05f);
    EXPECT_EQ(p->Resolution(), RES_0_0_5);
    p->SetResolution2(0.3f);
    EXPECT_EQ(p->Resolution(), RES_0_0_5);
    p->SetResolution(RES_50);
    EXPECT_EQ(p->Resolution2(), 50.0f);
    p->SetResolution(static_cast<eResolution>(11));
    EXPECT_EQ(p->MinStep(), 0.0f);
    EXPECT_EQ(box->MaxLength(), 0);  // neither formatted nor limited
}

// -1000 in two bytes, shown at a hundredth with the user's decimal separator.
TEST_F(TextBoxTest, ASignedValueIsReadAndShownScaled) {
    for (char separator : {'.', ','}) {
        runtime::SetDecimalSeparator(separator);
        auto p = params->AddTextBoxParameter(std::string("T") + separator, TextBox(separator),
                                             Cp("Temp"), "Temp");
        p->SetSnvtType(SNVT_temp_p);
        p->SetChanged(true);
        p->ReadFromLns();
        EXPECT_EQ(p->Value(), -1000);
        EXPECT_FLOAT_EQ(p->ValueCalc(), -10.0f);
        EXPECT_EQ(p->TextBoxControl()->Text(), separator == '.' ? "-10.00" : "-10,00");
        EXPECT_FALSE(p->Changed());
        EXPECT_EQ(Cp("Temp")->FormatSpec(), "SIGNED");
    }
}

// The window passes every change of the box on; the parameter's own showing is no edit.
TEST_F(TextBoxTest, AValueFinerThanTheBoxIsShownRoundedAndKept) {
    auto p = Bound();
    SetBytes("Word", "2\t93");  // 605 tenths of a second
    p->SetSnvtType(SNVT_time_sec);
    p->SetResolution(RES_1);
    p->ReadFromLns();
    EXPECT_EQ(box->Text(), "61");
    EXPECT_EQ(p->Value(), 605);
    EXPECT_FALSE(p->Changed());
    p->SetValue(14);
    EXPECT_EQ(box->Text(), "1");
    EXPECT_EQ(p->Value(), 14);
    p->WriteToLns();
    EXPECT_EQ(Bytes("Word"), "0\t14");
    TypeAndLeave("2");
    EXPECT_EQ(p->Value(), 20);
    EXPECT_TRUE(p->Changed());
}

struct Entry {
    eSnvtType type;
    eResolution resolution;
    const char* typed;
    const char* shown;
    int32_t value;
};

TEST_F(TextBoxTest, LeavingTheBoxRoundsToTheResolution) {
    const std::vector<Entry> cases = {
        {SNVT_lev_cont, RES_0_5, "1,25", "1.0", 2},   // R(2.5) is 2
        {SNVT_lev_cont, RES_0_5, "1.75", "2.0", 4},   // R(3.5) is 4
        {unsigned_, RES_50, "125", "100", 100},
        {unsigned_, RES_50, "175", "200", 200},
        {unsigned_, RES_1, "12,7", "12", 12},         // whole numbers read without a decimal mark
        {SNVT_speed, RES_0_2, "3.5", "3.6", 36},      // R(17.5) is 18
        {SNVT_temp_p, RES_0_0_1, "-0", "0.00", 0},
    };
    auto p = Bound();
    for (const auto& c : cases) {
        p->SetSnvtType(c.type);
        p->SetResolution(c.resolution);
        EXPECT_FALSE(TypeAndLeave(c.typed)) << c.typed;
        EXPECT_EQ(box->Text(), c.shown) << c.typed;
        EXPECT_EQ(p->Value(), c.value) << c.typed;
    }
    EXPECT_TRUE(ui->MessageBoxes.empty());
}


// A box limited to 1..60: leaving it with a number outside clamps the text, warns with the
// range and keeps the focus with the caret at the end. The warning reads as sentences with a unit
// and without one: a unit keeps to its number with a no-break space, an empty one leaves no blank.
TEST_F(TextBoxTest, NumbersOutsideTheBoxRangeAreClampedWithAWarning) {
    struct Case {
        const char* typed;
        int16_t language;
        eUnit unit;
        const char* shown;
        const char* prompt;
    };
    const std::vector<Case> cases = {
        {"75", 0, UNIT_Second, "60",
         "The value 75\u00A0s is too high. The valid range is from 1 up to 60\u00A0s.\r\n\r\n"
         "\"Delay time\" is set to 60\u00A0s."},
        {"", 0, UNIT_Second, "1",
         "The value 0\u00A0s is too low. The valid range is from 1 up to 60\u00A0s.\r\n\r\n"
         "\"Delay time\" is set to 1\u00A0s."},
        {"300", 0, UNIT_No, "60",
         "The value 300 is too high. The valid range is from 1 up to 60.\r\n\r\n"
         "\"Delay time\" is set to 60."},
        {"-4", 1000, UNIT_Second, "1",
         "Der Wert -4\u00A0s ist zu niedrig. Der gültige Bereich reicht von 1 bis 60\u00A0s."
         "\r\n\r\n\"Delay time\" wird auf 1\u00A0s gesetzt."},
        {"300", 1000, UNIT_No, "60",
         "Der Wert 300 ist zu hoch. Der gültige Bereich reicht von 1 bis 60."
         "\r\n\r\n\"Delay time\" wird auf 60 gesetzt."},
    };
    auto p = Bound();
    p->SetRangeMin(-100);
    p->SetTextBoxRangeMin(1);
    p->SetTextBoxRangeMax(60);
    p->SetTextBoxTitle("Delay time");
    for (const auto& c : cases) {
        M_Resources::gintLanguageOffset = c.language;
        p->SetUnit(c.unit);
        ui->MessageBoxes.clear();
        EXPECT_TRUE(TypeAndLeave(c.typed)) << c.typed;
        EXPECT_EQ(box->Text(), c.shown);
        EXPECT_EQ(box->SelStart(), static_cast<int32_t>(std::string(c.shown).size()));
        ASSERT_EQ(ui->MessageBoxes.size(), 1u) << c.typed;  // validated once, not again on leaving
        EXPECT_EQ(ui->MessageBoxes[0].Prompt, c.prompt);
        EXPECT_EQ(ui->MessageBoxes[0].Style, 48);
        EXPECT_EQ(ui->MessageBoxes[0].Title, "Probe Plug-in");
    }
}

// A limit that is no multiple of the step, or that a single holds only nearly, still leaves a
// valid value in the box after clamping.
TEST_F(TextBoxTest, ClampedLimitsStayValid) {
    struct Case {
        eSnvtType type;
        const char* typed;
        const char* shown;
        int32_t value;
    };
    const std::vector<Case> cases = {
        {SNVT_lev_percent, "200", "163.80", 32760},   // 163.83 would round to 163.85
        {SNVT_lev_percent, "-200", "-163.80", -32760},
        {SNVT_angle_deg, "-400", "-359.90", -17995},  // the single nearest -359.9
        {SNVT_temp_p, "-300", "-273.17", -27317},
    };
    auto p = Bound("Temp");
    for (const auto& c : cases) {
        p->SetSnvtType(c.type);
        EXPECT_TRUE(TypeAndLeave(c.typed)) << c.typed;
        EXPECT_EQ(box->Text(), c.shown) << c.typed;
        EXPECT_EQ(p->Value(), c.value) << c.typed;
        EXPECT_NE(box->ForeColor(), 255u) << c.typed;
        EXPECT_FALSE(p->ValueIsInvalid()) << c.typed;
    }
}

TEST_F(TextBoxTest, ASilentValidationClampsWithoutAWarning) {
    auto p = Bound();
    p->SetTextBoxRangeMin(1);
    p->SetTextBoxRangeMax(60);
    box->SetText("75");
    p->SetValidTextBoxValue(cParamTextBox::kNoCalculatedValue, false);
    EXPECT_EQ(box->Text(), "60");
    EXPECT_EQ(p->Value(), 60);  // the window passed the text's change on
    box->SetText("80");
    p->SetValidTextBoxValue(30, false);  // clamped: the value given is taken
    EXPECT_EQ(p->Value(), 30);
    p->SetValidTextBoxValue(45, true);   // nothing to clamp; the change handling runs
    EXPECT_EQ(p->Value(), 30);
    EXPECT_TRUE(ui->MessageBoxes.empty());
}

// With a factor of 100, a tenth shown and the box limited to 6.5, a value of 6.54 is shown as
// 6.6 (not as the limit) and marked red; the valid range decides the rest of the validity.
TEST_F(TextBoxTest, ValidityFollowsTheRedMarkTheLockModeAndTheValidRange) {
    auto p = Bound();
    p->SetFactor(100);
    p->SetResolution(RES_0_1);
    p->SetRangeMin(0);
    p->SetRangeMax(10);
    p->SetTextBoxRangeMax(6.5f);
    p->SetLockMode(LM_LOCKED);  // keep the box's text as the parameter writes it
    p->SetLockMode(LM_UNLOCKED);
    route_events = false;
    p->SetValue(654);
    EXPECT_EQ(box->Text(), "6.6");
    EXPECT_EQ(box->ForeColor(), 255u);
    EXPECT_TRUE(p->ValueIsInvalid());
    EXPECT_TRUE(params->AnyParameterValueIsInvalid());
    p->SetLockMode(LM_DISABLED_GREY_NO_VALUE);
    EXPECT_FALSE(p->ValueIsInvalid());  // red is not counted while no value is shown
    p->SetValue(1100);                  // but a value outside the valid range is
    EXPECT_TRUE(p->ValueIsInvalid());
    p->SetDontWriteToLns(true);
    EXPECT_FALSE(p->ValueIsInvalid());
    EXPECT_FALSE(params->AnyParameterValueIsInvalid());
    p->SetDontWriteToLns(false);
    p->SetLockMode(LM_UNLOCKED);
    p->SetValue(300);
    EXPECT_EQ(box->Text(), "3.0");
    EXPECT_NE(box->ForeColor(), 255u);  // shown normally again
    EXPECT_FALSE(p->ValueIsInvalid());
}

// Every mode writes the box's text with the parameter's own change handling held off: the
// value and its change flag stay as they were.
TEST_F(TextBoxTest, LockModesEnableColourAndFillTheBox) {
    struct Case {
        eLockMode mode;
        bool enabled;
        forms::Color back;
        const char* text;
        bool changed;
    };
    const std::vector<Case> cases = {
        {LM_UNLOCKED, true, forms::color::WindowBackground, "42", false},
        {LM_LOCKED, true, forms::color::WindowBackground, "x", false},  // the text stays
        {LM_DISABLED, false, forms::color::WindowBackground, "42", false},
        {LM_DISABLED_NO_VALUE, false, forms::color::WindowBackground, "", false},
        {LM_DISABLED_GREY, false, forms::color::ButtonFace, "42", false},
        {LM_DISABLED_GREY_NO_VALUE, false, forms::color::ButtonFace, "", false},
        {LM_DISABLED_GREY_TEXT, false, forms::color::ButtonFace, "n/a", false},
    };
    auto p = Bound();
    p->SetTextWhenLocked("n/a");
    for (const auto& c : cases) {
        p->SetLockMode(LM_UNLOCKED);
        p->SetValue(42);
        route_events = false;
        box->SetText("x");
        route_events = true;
        p->SetChanged(false);
        p->SetLockMode(c.mode);
        EXPECT_EQ(p->LockMode(), c.mode);
        EXPECT_EQ(box->Enabled(), c.enabled) << c.mode;
        EXPECT_EQ(box->BackColor(), c.back) << c.mode;
        EXPECT_EQ(box->Text(), c.text) << c.mode;
        EXPECT_EQ(p->Value(), 42) << c.mode;
        EXPECT_EQ(p->Changed(), c.changed) << c.mode;
    }
    EXPECT_EQ(box->MaxLength(), 0);  // nothing can be typed over the locked text
    p->SetValue(7);                  // a value shown replaces that text
    EXPECT_EQ(box->Text(), "7");
    p->SetLockMode(static_cast<eLockMode>(9));
    EXPECT_EQ(box->Text(), "7");
    p->SetLockMode(LM_DISABLED_GREY_NO_VALUE);
    p->SetValue(8);  // no value shows in this mode however it changes
    EXPECT_EQ(box->Text(), "");
}

TEST_F(TextBoxTest, AParameterWithoutPropertyIsLockedGreyAndEmpty) {
    auto p = Bound(nullptr);
    EXPECT_FALSE(p->Available());
    EXPECT_TRUE(p->CpIniName().empty());
    EXPECT_EQ(p->LockMode(), LM_DISABLED_GREY_NO_VALUE);
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(box->BackColor(), forms::color::ButtonFace);
    EXPECT_EQ(box->Text(), "");
    EXPECT_EQ(p->SnvtType(), unsigned_);
    p->SetValue(70000);
    EXPECT_FALSE(params->AnyParameterValueIsInvalid());  // never asked while unavailable
    p->SetChanged(true);
    p->WriteToLns();
    p->ReadFromLns();
    EXPECT_TRUE(p->Changed());
}

TEST_F(TextBoxTest, WritesSendTheRawNumberInItsSignedness) {
    auto p = Bound("Word");
    p->SetSnvtType(SNVT_temp_p);
    p->SetValueCalc(25.0f);
    EXPECT_EQ(p->Value(), 2500);
    p->WriteToLns();
    EXPECT_FALSE(p->Changed());
    EXPECT_EQ(Bytes("Word"), "9\t196");
    p->SetValueCalc(-0.01f);
    p->WriteToLns();
    EXPECT_EQ(Bytes("Word"), "255\t255");

    // An offset below the range makes the raw number signed.
    p->SetSnvtType(unsigned_);
    p->SetOffsetCalc(10);
    p->SetValue(5);
    p->WriteToLns();
    EXPECT_EQ(Bytes("Word"), "255\t251");  // 5 - 10
    p->SetOffsetCalc(0);
    p->SetValue(-5);
    EXPECT_EQ(ErrorOf([&] { p->WriteToLns(); }), runtime::err::Overflow);  // unsigned: refused
    EXPECT_TRUE(p->Changed());
    EXPECT_EQ(Bytes("Word"), "255\t251");

    p->SetValue(12);
    p->SetValueNotSet(true);
    p->WriteToLns();
    EXPECT_TRUE(p->Changed());
    EXPECT_EQ(Bytes("Word"), "255\t251");
}

TEST_F(TextBoxTest, TheKeyFilterFollowsResolutionAndRange) {
    struct Case {
        eSnvtType type;
        forms::KeyAscii key;
        bool kept;
    };
    const std::vector<Case> cases = {
        {unsigned_, '7', true},       {unsigned_, '-', false},      {unsigned_, ',', false},
        {unsigned_, 0x10031, false},  // a character beyond 16 bits is no "1"
        {SNVT_temp_p, '-', true},     {SNVT_temp_p, ',', true},     {SNVT_temp_p, 'e', false},
        {SNVT_time_sec, ',', true},   {SNVT_time_sec, '-', false},  {SNVT_lux, 8, true},
        // The decimals are shown with a full stop: a decimal box takes it, a whole-number box not.
        {SNVT_time_sec, '.', true},   {SNVT_temp_p, '.', true},     {unsigned_, '.', false},
        {SNVT_lux, '.', false},
    };
    auto p = Bound();
    for (const auto& c : cases) {
        p->SetSnvtType(c.type);
        forms::KeyAscii key = c.key;
        box->KeyPress(key);
        EXPECT_EQ(key, c.kept ? c.key : 0) << c.type << " " << c.key;
    }
}

// Typed text never raises: what cannot be a value of the box marks it red and keeps the value,
// and leaving the box clamps it with the warning.
TEST_F(TextBoxTest, BadTypedTextIsMarkedAndClampedNeverRaised) {
    struct Case {
        const char* typed;
        int32_t value_after_typing;
        bool red;
        const char* shown_after_leaving;
        bool warned;
    };
    const std::string forty(40, '9');
    const std::vector<Case> cases = {
        {"abc", 0, false, "0.00", false},
        {"1e999", 11, true, "327.67", true},
        {"-1e999", 11, true, "-273.17", true},
        {"-0", 0, false, "0.00", false},
        {forty.c_str(), 11, true, "327.67", true},
        {"400", 40000, true, "327.67", true},
        {"12,5", 1250, false, "12.50", false},
        {"1..2", 100, false, "1.00", false},
    };
    auto p = Bound("Temp");
    p->SetSnvtType(SNVT_temp_p);
    for (const auto& c : cases) {
        p->SetValue(11);
        ui->MessageBoxes.clear();
        box->SetText(c.typed);
        EXPECT_EQ(p->Value(), c.value_after_typing) << c.typed;
        EXPECT_EQ(box->ForeColor() == 255u, c.red) << c.typed;
        bool cancel = false;
        box->Validate(cancel);
        box->LostFocus();
        EXPECT_EQ(box->Text(), c.shown_after_leaving) << c.typed;
        EXPECT_EQ(cancel, c.warned) << c.typed;
        EXPECT_EQ(ui->MessageBoxes.size(), c.warned ? 1u : 0u) << c.typed;
        EXPECT_FALSE(p->ValueIsInvalid()) << c.typed;
    }
}

TEST_F(TextBoxTest, MisuseIsReportedAsTheRunTimeWould) {
    auto p = Bound();
    EXPECT_EQ(ErrorOf([&] { p->SetTextBoxControl(ComboBox(1)); }), runtime::err::TypeMismatch);
    EXPECT_EQ(ErrorOf([&] { p->SetValueCalc(3.0e9f); }), runtime::err::Overflow);
    EXPECT_EQ(p->Value(), 0);
    p->SetLockMode(LM_LOCKED);
    p->SetFactor(0);
    EXPECT_EQ(ErrorOf([&] { p->ValueCalc(); }), runtime::err::DivisionByZero);
    // Another box at run time: its events reach the parameter by its Tag.
    auto other = TextBox(2);
    p->SetTextBoxControl(other);
    other->SetTag("Delay");
    p->SetFactor(1);
    p->SetLockMode(LM_UNLOCKED);
    other->SetText("12");
    EXPECT_EQ(p->Value(), 12);
}

}  // namespace
