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

TEST_F(TextBoxTest, TheShownNumberReplacesTheValueWhereTheWindowPassesChangesOn) {
    auto p = Bound();
    SetBytes("Word", "2\t93");  // 605 tenths of a second
    p->SetSnvtType(SNVT_time_sec);
    p->SetResolution(RES_1);
    p->ReadFromLns();
    EXPECT_EQ(box->Text(), "61");
    EXPECT_EQ(p->Value(), 610);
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

}  // namespace
