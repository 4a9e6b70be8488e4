// The late-bound members of the key filters, numbered in interface order.
#include <span>

#include "libs/kbdutl/VQ_KbdUtl.h"

using automation::Argument;
using automation::DispId;
using runtime::Variant;

namespace {

using ShiftFilter = int32_t (VQ_KbdUtl::*)(int32_t, int16_t) const;

}  // namespace

// Ids follow the order of the table and then the five calls below, giving 1 to 8 for the Shift
// filters and 9 to 13 for the rest. This matches the declaration order in the header, so moving an
// entry renumbers every member after it.
VQ_KbdUtl::VQ_KbdUtl() {
    const struct {
        const char* Name;
        ShiftFilter Filter;
    } shift_filters[] = {
        {"VqHexInput", &VQ_KbdUtl::VqHexInput},         {"VqNumberInput", &VQ_KbdUtl::VqNumberInput},
        {"VqTelInput", &VQ_KbdUtl::VqTelInput},         {"VqZipCodeInput", &VQ_KbdUtl::VqZipCodeInput},
        {"VqLnsNameInput", &VQ_KbdUtl::VqLnsNameInput}, {"VqLnsNwkNameInput", &VQ_KbdUtl::VqLnsNwkNameInput},
        {"VqUpperCase", &VQ_KbdUtl::VqUpperCase},       {"VqLowerCase", &VQ_KbdUtl::VqLowerCase},
    };
    DispId id = 1;
    for (const auto& entry : shift_filters) {
        // The member pointer is copied out and captured by value, because the table and its
        // entries exist only while the constructor runs.
        const ShiftFilter filter = entry.Filter;
        AddMethod(entry.Name, id++, [this, filter](std::span<Variant> args) {
            return Variant((this->*filter)(Argument(args, 0).ToInt32(), Argument(args, 1).ToInt16()));
        });
    }
    AddMethod("VqSelectText", id++, [this](std::span<Variant> args) {
        VqSelectText(Argument(args, 0).ToObject());
        return Variant();
    });
    AddMethod("VqNumberInputFloat", id++, [this](std::span<Variant> args) {
        return Variant(VqNumberInputFloat(Argument(args, 0).ToInt32()));
    });
    // The bounds are converted into locals first because VqNumberInputRange takes them by const
    // reference. Argument 0 is the key, and arguments 1 and 2 are the inclusive range.
    AddMethod("VqNumberInputRange", id++, [this](std::span<Variant> args) {
        const int32_t from = Argument(args, 1).ToInt32();
        const int32_t to = Argument(args, 2).ToInt32();
        return Variant(VqNumberInputRange(Argument(args, 0).ToInt32(), from, to));
    });
    AddMethod("VqNumberInputNeg", id++, [this](std::span<Variant> args) {
        return Variant(VqNumberInputNeg(Argument(args, 0).ToInt32(), Argument(args, 1).ToInt16()));
    });
    AddMethod("VqNumberInputFloatNeg", id++, [this](std::span<Variant> args) {
        return Variant(VqNumberInputFloatNeg(Argument(args, 0).ToInt32()));
    });
}
