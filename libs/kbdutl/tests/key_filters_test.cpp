/*
 * Checks each key filter against a table of key, Shift and expected code, then sweeps the four
 * number filters over every code from -300 to 300 and over chosen codes above the 16-bit range. A
 * last test confirms that the class can be created by its prog id. Each table row adapts a member
 * to one common Filter signature, so filters with Shift, filters without it and the range filter
 * all run through one loop.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "libs/kbdutl/VQ_KbdUtl.h"
#include "platform/automation/class_table.h"

namespace {

using Filter = std::function<int32_t(const VQ_KbdUtl&, int32_t, int16_t)>;

// A row holds a filter adapted to the common signature, the key and Shift passed in, and the code
// expected back; the name labels a failing row.
struct FilterCase {
    std::string name;
    Filter filter;
    int32_t key;
    int16_t shift;
    int32_t expected;
};

// Adapts a member that takes Shift, passing the row's Shift straight through.
Filter WithShift(int32_t (VQ_KbdUtl::*member)(int32_t, int16_t) const) {
    return [member](const VQ_KbdUtl& k, int32_t key, int16_t shift) {
        return (k.*member)(key, shift);
    };
}

// Adapts a filter that takes no Shift and drops the row's Shift, so a row with Shift 2 still
// expects filtering.
Filter NoShift(int32_t (VQ_KbdUtl::*member)(int32_t) const) {
    return [member](const VQ_KbdUtl& k, int32_t key, int16_t) { return (k.*member)(key); };
}

// Binds the inclusive bounds of VqNumberInputRange into the filter, so each row can pick its own
// range.
Filter Range(int32_t from, int32_t to) {
    return [from, to](const VQ_KbdUtl& k, int32_t key, int16_t) {
        return k.VqNumberInputRange(key, from, to);
    };
}

// The table is a function-local static built on the first call only; the adapters below are
// rebuilt on every call but used just that once.
const std::vector<FilterCase>& Cases() {
    auto number = WithShift(&VQ_KbdUtl::VqNumberInput);
    auto neg = WithShift(&VQ_KbdUtl::VqNumberInputNeg);
    auto flt = NoShift(&VQ_KbdUtl::VqNumberInputFloat);
    auto fltneg = NoShift(&VQ_KbdUtl::VqNumberInputFloatNeg);
    auto hex = WithShift(&VQ_KbdUtl::VqHexInput);
    auto zip = WithShift(&VQ_KbdUtl::VqZipCodeInput);
    auto tel = WithShift(&VQ_KbdUtl::VqTelInput);
    auto name = WithShift(&VQ_KbdUtl::VqLnsNameInput);
    auto nwk = WithShift(&VQ_KbdUtl::VqLnsNwkNameInput);
    auto upper = WithShift(&VQ_KbdUtl::VqUpperCase);
    auto lower = WithShift(&VQ_KbdUtl::VqLowerCase);
    // Sample traces: "hex lower a" runs 97 through VqUpperCase to 65, which lies in A to F. "range
    // empty" uses bounds 57 to 49, which no code satisfies, so 50 is cancelled. "nwk beyond 255"
    // keeps 256 because the refused ranges end at 255.
    static const std::vector<FilterCase> cases = {
        // The Shift rule: exactly 2 lets the key through, anything else filters.
        {"number letter", number, 65, 0, 0},
        {"number letter control", number, 65, 2, 65},
        {"number letter control+shift", number, 65, 3, 0},
        {"number letter shift", number, 65, 1, 0},
        {"number digit", number, '7', 0, '7'},
        {"number backspace", number, 8, 0, 8},
        {"number slash", number, 47, 0, 47},
        {"number minus", number, 45, 0, 0},
        {"number comma", number, 44, 0, 0},
        {"number negative code", number, -5, 0, 0},
        {"neg minus", neg, 45, 0, 45},
        {"neg slash", neg, 47, 0, 47},
        {"neg comma", neg, 44, 0, 0},
        {"neg letter control", neg, 'x', 2, 'x'},
        // The comma is the one decimal separator; the full stop is refused.
        {"float comma", flt, 44, 0, 44},
        {"float stop", flt, 46, 0, 0},
        {"float minus", flt, 45, 0, 0},
        {"float slash", flt, 47, 0, 47},
        {"float ignores shift", flt, 'a', 2, 0},
        {"floatneg minus", fltneg, 45, 0, 45},
        {"floatneg comma", fltneg, 44, 0, 44},
        {"floatneg stop", fltneg, 46, 0, 0},
        {"range below", Range(49, 57), 48, 0, 0},
        {"range low end", Range(49, 57), 49, 0, 49},
        {"range high end", Range(49, 57), 57, 0, 57},
        {"range backspace", Range(49, 57), 8, 0, 8},
        {"range slash", Range(49, 57), 47, 0, 47},
        {"range empty", Range(57, 49), 50, 0, 0},
        {"hex lower a", hex, 97, 0, 65},
        {"hex f", hex, 'f', 0, 'F'},
        {"hex g", hex, 103, 0, 0},
        {"hex lower control", hex, 97, 2, 97},
        {"hex slash", hex, 47, 0, 47},
        {"hex digit", hex, '9', 0, '9'},
        {"zip lower z", zip, 122, 0, 90},
        {"zip comma", zip, 44, 0, 0},
        {"zip space", zip, 32, 0, 32},
        {"zip minus", zip, 45, 0, 45},
        {"zip slash", zip, 47, 0, 47},
        {"zip umlaut", zip, 228, 0, 0},
        {"tel digit", tel, '5', 0, '5'},
        {"tel space", tel, 32, 0, 32},
        {"tel backspace", tel, 8, 0, 8},
        {"tel 106", tel, 106, 0, 106},
        {"tel 109", tel, 109, 0, 109},
        {"tel 111", tel, 111, 0, 111},
        {"tel letter", tel, 'a', 0, 0},
        {"tel plus", tel, '+', 0, 0},
        {"tel letter control", tel, 'a', 2, 'a'},
        {"name stop", name, 46, 0, 0},
        {"name star", name, 42, 0, 0},
        {"name slash", name, 47, 0, 0},
        {"name colon", name, 58, 0, 0},
        {"name backslash", name, 92, 0, 0},
        {"name space", name, 32, 0, 32},
        {"name umlaut", name, 228, 0, 228},
        {"name stop control", name, 46, 2, 46},
        {"nwk underscore", nwk, 95, 0, 0},
        {"nwk backspace", nwk, 8, 0, 8},
        {"nwk umlaut", nwk, 228, 0, 0},
        {"nwk space", nwk, 32, 0, 0},
        {"nwk at", nwk, 64, 0, 0},
        {"nwk brace", nwk, 123, 0, 0},
        {"nwk letter", nwk, 'q', 0, 'q'},
        {"nwk capital", nwk, 'Q', 0, 'Q'},
        {"nwk digit", nwk, '0', 0, '0'},
        {"nwk beyond 255", nwk, 256, 0, 256},
        {"nwk negative", nwk, -1, 0, -1},
        {"nwk underscore control", nwk, 95, 2, 95},
        {"upper ascii", upper, 'q', 0, 'Q'},
        {"upper umlaut", upper, 228, 0, 196},
        {"upper sharp s", upper, 223, 0, 223},
        {"upper division sign", upper, 247, 0, 247},
        {"upper y diaeresis", upper, 255, 0, 255},
        {"upper digit", upper, '1', 0, '1'},
        {"upper control", upper, 'q', 2, 'q'},
        {"lower ascii", lower, 'Q', 0, 'q'},
        {"lower umlaut", lower, 214, 0, 246},
        {"lower times sign", lower, 215, 0, 215},
        {"lower beyond 8 bits", lower, 352, 0, 352},
        {"lower negative", lower, -3, 0, -3},
        {"lower control", lower, 'Q', 2, 'Q'},
        // Codes beyond 16 bits are refused by what names only smaller ones, never narrowed.
        {"hex beyond 16 bits", hex, 0x10041, 0, 0},
        {"zip beyond 16 bits", zip, 0x10031, 0, 0},
        {"tel beyond 16 bits", tel, 0x10035, 0, 0},
        {"range beyond 16 bits", Range(49, 57), 0x10032, 0, 0},
        {"name beyond 16 bits", name, 0x1002E, 0, 0x1002E},
        {"upper beyond 16 bits", upper, 0x10071, 0, 0x10071},
    };
    return cases;
}

TEST(KeyFilters, EveryFilterKeepsOnlyItsCodes) {
    // One instance serves every row because the class has no members to carry state between calls;
    // the row name is streamed into each failure.
    VQ_KbdUtl kbd;
    for (const FilterCase& c : Cases()) {
        EXPECT_EQ(c.filter(kbd, c.key, c.shift), c.expected) << c.name;
    }
}

// The four filters the number boxes use, over every 8-bit code and well beyond it.
TEST(KeyFilters, NumberFiltersAcceptExactlyTheirSets) {
    VQ_KbdUtl kbd;
    // The expected sets are written out independently of the filter code, so a change in either
    // one shows up as a failure.
    std::vector<int32_t> codes;
    for (int32_t code = -300; code <= 300; ++code) codes.push_back(code);
    // The same low bits as digits, minus and comma, in the planes above the 16-bit range.
    for (int32_t high : {0x10000, 0x20000, 0x7FFF0000}) {
        // Each high value plus a low one keeps the low 16 bits of a code the number filters
        // accept, such as a digit, backspace, comma, minus or slash, and 0x7FFF0000 + 57 still
        // fits an int32. These must all be cancelled because none equals an accepted code.
        for (int32_t low : {8, 44, 45, 47, 48, 53, 57}) codes.push_back(high + low);
    }
    for (int32_t code : codes) {
        const int32_t key = code;
        // 8 and 47 are backspace and slash, which every number filter accepts along with the
        // digits.
        bool number = (code >= '0' && code <= '9') || code == 8 || code == 47;
        EXPECT_EQ(kbd.VqNumberInput(key, 0), number ? key : 0) << code;
        EXPECT_EQ(kbd.VqNumberInputNeg(key, 0), number || code == 45 ? key : 0) << code;
        EXPECT_EQ(kbd.VqNumberInputFloat(key), number || code == 44 ? key : 0) << code;
        EXPECT_EQ(kbd.VqNumberInputFloatNeg(key), number || code == 44 || code == 45 ? key : 0)
            << code;
    }
}

TEST(KeyFilters, CreatableByItsName) {
    // Registering twice checks that a repeated registration still lets the object be created by
    // its prog id.
    RegisterKbdUtlClass();
    RegisterKbdUtlClass();
    auto object = automation::CreateObject("VQ_KeyboardUtility.VQ_KbdUtl");
    ASSERT_NE(std::dynamic_pointer_cast<VQ_KbdUtl>(object), nullptr);
}

}  // namespace
