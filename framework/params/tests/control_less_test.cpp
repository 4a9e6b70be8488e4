/*
 * Tests the parameter kinds of the params library against the fixture's properties, mostly ones
 * without controls: how two-byte values split into high and low bytes, how each kind checks the
 * part of a property given to ConsiderPartOfCpOnly, and how parameters read and write just their
 * part. External parameters are tested through a mirror ConfigProp, whose bytes change on the
 * device only when the mirror itself is written. Bytes("X") gives property X's bytes as
 * tab-separated numbers, which the tests compare before and after each step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/params/cConfigProp.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamASCII.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/tests/params_fixture.h"

namespace {

using params_testing::ParamsTest;
using testing_support::ErrorOf;

TEST_F(ParamsTest, TwoByteValuesSplitIntoHighAndLowByte) {
    struct Case {
        int32_t value, high, low;
    };
    auto param = params->Add2ByteParameter("Pair", Cp("Word"), "Word");
    // The split follows truncating division: -1 gives 0 and -1, -300 gives -1 and -44, and
    // INT32_MIN gives -2^31 / 256 = -8388608 with 0 left over.
    for (const Case& c : std::vector<Case>{{300, 1, 44}, {-1, 0, -1}, {-300, -1, -44},
                                           {65535, 255, 255}, {INT32_MIN, -8388608, 0}}) {
        // Cleared before each set, so each case shows that SetValue marks the parameter changed.
        param->SetChanged(false);
        param->SetValue(c.value);
        EXPECT_EQ(param->Value1(), c.high) << c.value;
        EXPECT_EQ(param->Value2(), c.low) << c.value;
        EXPECT_EQ(param->Value(), c.value);
        EXPECT_TRUE(param->Changed());
    }
    param->SetValue(300);
    param->SetChanged(false);
    param->SetValue2(5);
    // Value recombines the bytes as Value1*256 + Value2: 1*256 + 5 = 261.
    EXPECT_EQ(param->Value(), 261);
    EXPECT_TRUE(param->Changed());
    param->SetValue1(INT32_MAX);  // bytes set one by one can make more than a Long
    // INT32_MAX*256 exceeds a Long, so recombining raises Overflow.
    EXPECT_EQ(ErrorOf([&] { param->Value(); }), runtime::err::Overflow);
}

struct PartCase {
    std::string kind;
    const char* cp;
    int16_t pos;
    uint8_t length;
    // The expected error description; the kinds do not share one text.
    const char* refusal;  // nullptr when accepted
};

// Each kind checks its part against the property's length and refuses with its own text,
// keeping the part it had.
TEST_F(ParamsTest, PartsOfAPropertyAreCheckedPerKind) {
    // "Word" has 2 bytes, "Trio" 3 and "Quad" 4. A part must start at byte 1 or later and end
    // within the property: text 2/2 would end at byte 3, check 3/2 at byte 4, and ascii 3/3 at
    // byte 6.
    const std::vector<PartCase> cases = {
        {"text", "Word", 2, 1, nullptr},
        {"text", "Word", 2, 2, "ungültige Parameter"},
        {"text", "Word", 0, 1, "ungültige Parameter"},
        {"text", "Word", 1, 0, "ungültige Parameter"},
        {"combo", "Trio", 1, 3, nullptr},
        {"check", "Trio", 3, 2, "ungültige Parameter"},
        {"1byte", "Word", 2, 1, nullptr},
        {"1byte", "Word", 3, 1, "invalid parameters"},
        {"1byte", "Word", 0, 1, "invalid parameters"},
        {"2byte", "Word", 2, 2, nullptr},  // only the first byte's position is checked
        {"ascii", "Quad", 2, 3, nullptr},
        {"ascii", "Quad", 4, 0, nullptr},
        {"ascii", "Quad", 3, 3, "invalid parameters"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets a new name and control index, so no two parameters share them.
        const std::string name = "P" + std::to_string(++n);
        std::function<void()> consider;
        std::function<int16_t()> pos;
        if (c.kind == "text") {
            // The parameter is kept only inside the lambdas, so consider and pos act on that
            // case's parameter.
            auto p = params->AddTextBoxParameter(name, TextBox(int16_t(n)), Cp(c.cp), c.cp);
            consider = [=] { p->ConsiderPartOfCpOnly(c.pos, c.length); };
            pos = [=] { return p->BytePos(); };
        } else if (c.kind == "combo") {
            auto p = params->AddComboBoxParameter(name, ComboBox(int16_t(n)), Cp(c.cp), c.cp);
            consider = [=] { p->ConsiderPartOfCpOnly(c.pos, c.length); };
            pos = [=] { return p->BytePos(); };
        } else if (c.kind == "check") {
            auto p = params->AddCheckBoxParameter(name, CheckBox(int16_t(n)), Cp(c.cp), c.cp);
            consider = [=] { p->ConsiderPartOfCpOnly(c.pos, c.length); };
            pos = [=] { return p->BytePos(); };
        } else if (c.kind == "1byte") {
            auto p = params->Add1ByteParameter(name, Cp(c.cp), c.cp);
            consider = [=] { p->ConsiderPartOfCpOnly(c.pos); };
            pos = [=] { return p->BytePos(); };
        } else if (c.kind == "2byte") {
            auto p = params->Add2ByteParameter(name, Cp(c.cp), c.cp);
            consider = [=] { p->ConsiderPartOfCpOnly(c.pos); };
            pos = [=] { return p->BytePos(); };
        } else {
            auto p = params->AddAsciiParameter(name, Cp(c.cp), c.cp);
            consider = [=] { p->ConsiderPartOfCpOnly(c.pos, c.length); };
            pos = [=] { return p->BytePos(); };
        }
        if (c.refusal) {
            try {
                consider();
                ADD_FAILURE() << c.kind << " " << c.pos << "/" << int{c.length} << " accepted";
            } catch (const runtime::AutomationError& e) {
                // Number, source and description are all checked.
                EXPECT_EQ(e.Number, runtime::err::InvalidParameters);
                EXPECT_EQ(e.Source, "ConsiderPartOfCpOnly");
                EXPECT_EQ(e.Description, c.refusal) << c.kind;
            }
            // BytePos stays at 0 after a refusal, so the part that was set before is kept.
            EXPECT_EQ(pos(), 0) << c.kind;
        } else {
            consider();
            EXPECT_EQ(pos(), c.pos) << c.kind;
        }
    }
}

TEST_F(ParamsTest, ExternalAndLateFetchedPartsAreNotChecked) {
    auto mirror = params->AddConfigProp("Mirror", Cp("Word"), "Word");
    auto external = params->Add1ByteParameterExtCp("External", mirror);
    // Byte 40 is far beyond the property and still accepted: an external parameter's part is not
    // checked.
    external->ConsiderPartOfCpOnly(40);
    EXPECT_EQ(external->BytePos(), 40);
    auto late = params->AddAsciiParameter("Late", nullptr, "Word");
    late->LateFetch = true;
    // Late-fetched parameters have no property yet, so their part is taken as given.
    late->ConsiderPartOfCpOnly(7, 9);
    EXPECT_EQ(late->ByteLength(), 9);
    // Without a property and not late, the length cannot be read.
    auto unbound = params->Add2ByteParameter("Unbound", nullptr, "Word");
    EXPECT_EQ(ErrorOf([&] { unbound->ConsiderPartOfCpOnly(1); }), runtime::err::ObjectNotSet);
    auto box = params->AddTextBoxParameter("Box", TextBox(1), nullptr, "Word");
    EXPECT_EQ(ErrorOf([&] { box->ConsiderPartOfCpOnly(1, 1); }), runtime::err::ObjectNotSet);
}

TEST_F(ParamsTest, ControlLessParametersReadAndWriteTheirPart) {
    auto low = params->Add1ByteParameter("Low", Cp("Trio"), "Trio");
    low->ConsiderPartOfCpOnly(2);
    // Signed, so the device's byte 200 reads as 200 - 256 = -56.
    low->SetSignedValue(true);
    auto pair = params->Add2ByteParameter("Pair", Cp("Temp"), "Temp");
    pair->SetSignedValue(true);
    auto text = params->AddAsciiParameter("Text", Cp("Label"), "Label");
    text->ConsiderPartOfCpOnly(2, 3);
    // Reading from the device clears Changed for every kind.
    for (ParamCommon* p : std::initializer_list<ParamCommon*>{low.get(), pair.get(), text.get()}) {
        p->SetChanged(true);
        p->ReadFromLns();
        EXPECT_FALSE(p->Changed()) << p->Name();
    }
    EXPECT_EQ(low->Value(), -56);
    EXPECT_EQ(pair->Value(), -1000);
    EXPECT_EQ(pair->Value1(), -3);
    // Temp holds -1000 as a signed pair: -3*256 + -232 = -1000.
    EXPECT_EQ(pair->Value2(), -232);
    // Part 2 to 4 of Label, ending in a zero byte.
    EXPECT_EQ(text->Value(), std::string("BC\0", 3));

    low->SetValue(-2);
    pair->SetValue(1234);
    text->SetValue("xyz!");
    for (ParamCommon* p : std::initializer_list<ParamCommon*>{low.get(), pair.get(), text.get()}) {
        p->WriteToLns();
        EXPECT_FALSE(p->Changed()) << p->Name();
    }
    EXPECT_EQ(Bytes("Trio"), "12\t254\t7");
    // 1234 = 4*256 + 210.
    EXPECT_EQ(Bytes("Temp"), "4\t210");
    // The text part is three bytes long, so "xyz!" is written as "xyz" into bytes 2 to 4 and the
    // "!" is dropped.
    EXPECT_EQ(Bytes("Label"), "65\t120\t121\t122\t0\t0");

    // The value is stored as set; the byte it does not fit is refused and keeps Changed.
    low->SetValue(300);
    EXPECT_EQ(low->Value(), 300);
    // 300 does not fit in a byte, so the write raises Overflow, leaving Changed set and the bytes
    // untouched.
    EXPECT_EQ(ErrorOf([&] { low->WriteToLns(); }), runtime::err::Overflow);
    EXPECT_TRUE(low->Changed());
    EXPECT_EQ(Bytes("Trio"), "12\t254\t7");
}

// What the device holds is read without being taken: the parameter keeps its value, its box and
// its changed mark, so that a caller can hold the two side by side.
TEST_F(ParamsTest, TheDevicesValueIsReadWithoutTakingIt) {
    auto pair = params->Add2ByteParameter("Pair", Cp("Temp"), "Temp");
    pair->SetSignedValue(true);
    pair->SetValue(77);
    auto box = TextBox(1);
    auto level = params->AddTextBoxParameter("Level", box, Cp("Temp"), "Temp");
    level->SetSnvtType(SNVT_temp_p);
    level->SetValueCalc(5.0f);

    EXPECT_EQ(pair->ValueOnDevice(), -1000);
    // The same -1000, scaled for SNVT_temp_p, gives -10.0.
    EXPECT_FLOAT_EQ(level->ValueCalcOnDevice(), -10.0f);
    EXPECT_EQ(pair->Value(), 77);
    EXPECT_TRUE(pair->Changed());
    EXPECT_FLOAT_EQ(level->ValueCalc(), 5.0f);
    // The box still shows the parameter's own value, with two decimals.
    EXPECT_EQ(box->Text(), "5.00");
    EXPECT_TRUE(level->Changed());

    // Without a property there is nothing to read.
    auto unbound_pair = params->Add2ByteParameter("UnboundPair", nullptr, "Word");
    auto unbound_level = params->AddTextBoxParameter("UnboundLevel", TextBox(2), nullptr, "Word");
    EXPECT_EQ(ErrorOf([&] { unbound_pair->ValueOnDevice(); }), runtime::err::ObjectNotSet);
    EXPECT_EQ(ErrorOf([&] { unbound_level->ValueCalcOnDevice(); }), runtime::err::ObjectNotSet);
}

// A part that starts at the property's last byte is accepted but cannot be moved.
TEST_F(ParamsTest, ATwoBytePartAtTheLastByteIsRefusedWhenMoved) {
    auto pair = params->Add2ByteParameter("Pair", Cp("Trio"), "Trio");
    // Byte 3 is Trio's last; the part is accepted because only the first byte's position is
    // checked.
    pair->ConsiderPartOfCpOnly(3);
    pair->SetValue(77);
    // The second byte would be byte 4, so both read and write raise SubscriptOutOfRange and change
    // nothing.
    EXPECT_EQ(ErrorOf([&] { pair->ReadFromLns(); }), runtime::err::SubscriptOutOfRange);
    EXPECT_EQ(pair->Value(), 77);
    EXPECT_EQ(ErrorOf([&] { pair->WriteToLns(); }), runtime::err::SubscriptOutOfRange);
    EXPECT_EQ(Bytes("Trio"), "12\t200\t7");
}

TEST_F(ParamsTest, ExternalParametersMoveTheirValueThroughTheMirrorOnly) {
    auto mirror = params->AddConfigProp("Mirror", Cp("Quad"), "Quad");
    auto high = params->Add1ByteParameterExtCp("High", mirror);
    high->ConsiderPartOfCpOnly(1);
    auto pair = params->Add2ByteParameterExtCp("Pair", mirror);
    // Bytes 3 and 4 of the mirror.
    pair->ConsiderPartOfCpOnly(3);
    pair->SetSignedValue(true);
    auto text = params->AddAsciiParameterExtCp("Text", mirror);
    text->ConsiderPartOfCpOnly(2, 1);
    EXPECT_TRUE(high->CpIsExternal());
    EXPECT_TRUE(high->Available());
    EXPECT_TRUE(high->CpIniName().empty());
    // An external parameter has no property of its own to fetch.
    EXPECT_FALSE(high->FetchCp(true));

    // Quad starts with 128 in its first byte.
    high->ReadFromExtCp();  // the first byte read loads the mirror
    EXPECT_EQ(high->Value(), 128);
    // Both calls leave the value and the device as they are.
    high->ReadFromLns();    // an external parameter never reads the property itself
    high->WriteToLns();

    high->SetValue(7);
    pair->SetValue(-2);
    text->SetValue("A");
    high->WriteToExtCp();
    pair->WriteToExtCp();
    text->WriteToExtCp();
    EXPECT_FALSE(pair->Changed());
    // Writing to the mirror does not change the device.
    EXPECT_EQ(Bytes("Quad"), "128\t0\t0\t0");
    mirror->WriteToLns();
    // Only writing the mirror moves the parts: 7, then 65 for "A", then -2 as 255 and 254.
    EXPECT_EQ(Bytes("Quad"), "7\t65\t255\t254");

    pair->SetValue(0);
    pair->ReadFromExtCp();
    EXPECT_EQ(pair->Value1(), 0);
    // -2 splits into a high byte of 0 and a low byte of -2, as truncating division gives.
    EXPECT_EQ(pair->Value2(), -2);
    EXPECT_FALSE(pair->Changed());

    // A mirror without property gives unavailable parameters (a copy of its flag).
    auto gone = params->AddConfigProp("Gone", nullptr, "Gone");
    // The orphan's Available copies the mirror's flag, which is false for a mirror without a
    // property.
    EXPECT_FALSE(params->Add1ByteParameterExtCp("Orphan", gone)->Available());
}

}  // namespace
