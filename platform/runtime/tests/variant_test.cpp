/*
 * Checks Variant against the automation's rules through tables: which Kind each constructor picks,
 * what each conversion returns or which error number it raises, how the decimal separator changes
 * text and numbers, how "=" treats mixed kinds, and how ObjectAs checks the class. Outcome turns a
 * conversion into text, so results and raised errors share one expected column.
 */
#include "platform/runtime/variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/collection.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/on_exit.h"
#include "platform/testing/error_of.h"

namespace {

using runtime::Variant;
using Kind = runtime::Variant::Kind;

// The result of a conversion as text, or "error N" when it raises.
std::string Outcome(const std::function<std::string()>& convert) {
    // A conversion that raises AutomationError yields its number as text, such as "error 13".
    try {
        return convert();
    } catch (const runtime::AutomationError& error) {
        return "error " + std::to_string(error.Number);
    }
}

TEST(Variant, ConstructorsPickTheAutomationKind) {
    struct Case {
        Variant value;
        Kind kind;
    };
    const std::vector<Case> cases = {
        {Variant(), Kind::Empty},
        {Variant::Null(), Kind::Null},
        {Variant(true), Kind::Boolean},
        {Variant(int16_t{5}), Kind::Integer},
        {Variant(5), Kind::Long},
        {Variant(uint8_t{5}), Kind::Byte},
        {Variant(1.5f), Kind::Single},
        {Variant(1.5), Kind::Double},
        // A literal text must not decay to a pointer and become a Boolean.
        {Variant("text"), Kind::String},
        {Variant(std::string_view("text")), Kind::String},
        {Variant(runtime::DateTime{}), Kind::Date},
        {Variant(nullptr), Kind::Object},
        {Variant(std::make_shared<runtime::Collection>()), Kind::Object},
        {Variant::Missing(), Kind::Error},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].value.kind(), cases[i].kind) << "case " << i;
    // Missing is an Error value with the code kParamNotFound; an Error with any other code, such
    // as 5, is not Missing.
    EXPECT_TRUE(Variant::Missing().IsMissing());
    EXPECT_FALSE(Variant::FromError(5).IsMissing());
}

TEST(Variant, ConversionsFollowTheAutomationRules) {
    struct Case {
        std::function<std::string()> convert;
        const char* expected;
    };
    // Formats through std::to_string, so a double shows six decimals, as in "2.500000", and a bool
    // shows as 1 or 0.
    auto num = [](auto value) { return std::to_string(value); };
    // "2.5" rounds to the even 2 while CInt of "3.5" gives 4; 40000, 300 and 1e39 lie beyond
    // Integer, Byte and Single and raise 6; True reads as -1.
    const std::vector<Case> cases = {
        {[&] { return num(Variant("2.5").ToInt16()); }, "2"},
        {[&] { return num(Variant(" 7 ").ToInt32()); }, "7"},
        {[&] { return num(Variant("&H10").ToByte()); }, "16"},
        {[&] { return num(Variant("12abc").ToInt16()); }, "error 13"},
        {[&] { return num(Variant("").ToDouble()); }, "error 13"},
        {[&] { return num(Variant("1e400").ToDouble()); }, "error 6"},
        {[&] { return num(Variant(40000).ToInt16()); }, "error 6"},
        {[&] { return num(Variant(300).ToByte()); }, "error 6"},
        {[&] { return num(Variant(1e39).ToSingle()); }, "error 6"},
        {[&] { return num(Variant(true).ToInt16()); }, "-1"},
        {[&] { return num(Variant().ToInt16()); }, "0"},
        {[&] { return num(Variant::Null().ToInt32()); }, "error 94"},
        {[&] { return num(Variant::Missing().ToDouble()); }, "error 13"},
        {[&] {
             // Noon adds half a day to the date's serial, so the fraction is .5.
             return num(Variant(runtime::DateTime{1900, 1, 1, 12}).ToDouble());
         },
         "2.500000"},
        {[&] { return num(runtime::CInt(Variant("3.5"))); }, "4"},
        {[&] { return Variant().ToString(); }, ""},
        {[&] { return Variant(true).ToString(); }, "True"},
        {[&] { return Variant(false).ToString(); }, "False"},
        {[&] { return Variant(int16_t{-5}).ToString(); }, "-5"},
        {[&] { return Variant(6.6f).ToString(); }, "6.6"},
        {[&] { return Variant(0.1 + 0.2).ToString(); }, "0.3"},
        {[&] {
             // A date at midnight prints without its time; the next row has a time and prints
             // hh:nn:ss too.
             return Variant(runtime::DateTime{2026, 3, 7}).ToString();
         },
         "07.03.2026"},
        {[&] {
             return Variant(runtime::DateTime{2026, 3, 7, 18, 30}).ToString();
         },
         "07.03.2026 18:30:00"},
        {[&] { return Variant::Null().ToString(); }, "error 94"},
        {[&] { return Variant(nullptr).ToString(); }, "error 13"},
        {[&] { return num(Variant("true").ToBool()); }, "1"},
        {[&] { return num(Variant("FALSE").ToBool()); }, "0"},
        {[&] { return num(Variant("0").ToBool()); }, "0"},
        {[&] { return num(Variant(0.5).ToBool()); }, "1"},
        {[&] { return num(Variant("yes").ToBool()); }, "error 13"},
        {[&] { return Variant(5).ToObject() ? "object" : "nothing"; }, "error 91"},
        {[&] { return Variant(nullptr).ToObject() ? "object" : "nothing"; }, "nothing"},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Outcome(cases[i].convert), cases[i].expected) << "case " << i;
}

TEST(Variant, TextsAndNumbersUseTheDecimalSeparator) {
    runtime::OnExit restore([] { runtime::SetDecimalSeparator('.'); });
    runtime::SetDecimalSeparator(',');
    EXPECT_EQ(Variant(1.5f).ToString(), "1,5");
    EXPECT_EQ(Variant(-10.25).ToString(), "-10,25");
    // With ',' as the separator, text uses the comma both ways; "2,5" to Integer still rounds to
    // the even 2.
    EXPECT_EQ(Variant("1,5").ToDouble(), 1.5);
    EXPECT_EQ(Variant("2,5").ToInt16(), 2);
    EXPECT_TRUE(Variant("1,5").IsNumeric());
    // With '.' again, "1,5" is no longer a number: IsNumeric reads the separator in force at the
    // call, not one fixed when the Variant was made.
    runtime::SetDecimalSeparator('.');
    EXPECT_FALSE(Variant("1,5").IsNumeric());
}

TEST(Variant, EqualityAsTheAutomationCompares) {
    auto object = std::make_shared<runtime::Collection>();
    struct Case {
        Variant a, b;
        bool equal;
    };
    // Null and Missing do not equal even themselves; Nothing equals Nothing but not Empty; 5
    // differs from "5" because a number never equals a String.
    const std::vector<Case> cases = {
        {Variant(int16_t{5}), Variant(5.0), true},
        {Variant(5), Variant(5.5f), false},
        {Variant(true), Variant(-1), true},
        {Variant(5), Variant("5"), false},
        {Variant("a"), Variant("a"), true},
        {Variant("a"), Variant("A"), false},
        {Variant(), Variant(0), true},
        {Variant(), Variant(""), true},
        {Variant(), Variant(), true},
        {Variant::Null(), Variant::Null(), false},
        {Variant::Missing(), Variant::Missing(), false},
        {Variant(object), Variant(object), true},
        {Variant(object), Variant(std::make_shared<runtime::Collection>()), false},
        {Variant(nullptr), Variant(nullptr), true},
        {Variant(nullptr), Variant(), false},
    };
    // Each row is checked both ways round, since the result must not depend on the order of the
    // operands.
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << "case " << i;
        EXPECT_EQ(cases[i].b == cases[i].a, cases[i].equal) << "case " << i << " swapped";
    }
}

// An Object class with no members, used only to make the class check in ObjectAs fail.
class OtherObject : public runtime::Object {};

TEST(Variant, ObjectAsChecksTheClass) {
    auto collection = std::make_shared<runtime::Collection>();
    EXPECT_EQ(runtime::ObjectAs<runtime::Collection>(Variant(collection)), collection);
    EXPECT_EQ(runtime::ObjectAs<runtime::Collection>(Variant(nullptr)), nullptr);
    // A Collection asked for as OtherObject raises 13; a Variant holding no object at all raises
    // 91 from ToObject before any class check.
    EXPECT_EQ(testing_support::ErrorOf([&] { runtime::ObjectAs<OtherObject>(Variant(collection)); }),
              13);
    EXPECT_EQ(testing_support::ErrorOf([] { runtime::ObjectAs<OtherObject>(Variant(5)); }), 91);
}

}  // namespace
