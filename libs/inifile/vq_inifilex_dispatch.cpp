// The late-bound members of the extended reader, numbered by their slot in its interface (a
// property's get and let share the number of its first slot).
#include "libs/inifile/late_bound.h"
#include "libs/inifile/vq_inifilex.h"

using automation::Argument;
using late_bound::OptionalInteger;
using late_bound::TextCollection;
using runtime::Variant;

// Slots 1, 3 and 5 go to the three properties, and each property takes two slots, so the methods
// start at 7. Changing a number changes what late-bound callers reach. Each setter converts the
// assigned value with ToBool or ToString before calling the typed member.
void VQ_IniFilEx::EnterLateBoundMembers() {
    AddProperty(
        "IniFileIsXORed", 1, [this](auto) { return Variant(IniFileIsXORed()); },
        [this](auto, const Variant& value) { IniFileIsXORed(value.ToBool()); });
    AddProperty(
        "HoldFileIniFileInMemory", 3, [this](auto) { return Variant(HoldFileIniFileInMemory()); },
        [this](auto, const Variant& value) { HoldFileIniFileInMemory(value.ToBool()); });
    AddProperty(
        "IniFilename", 5, [this](auto) { return Variant(IniFilename()); },
        [this](auto, const Variant& value) { IniFilename(value.ToString()); });
    // The third argument is read with OptionalInteger using a default of 1, here and in
    // VqIniGetString.
    AddMethod("VqIniGetIndex", 7, [this](std::span<Variant> args) {
        return Variant(VqIniGetIndex(Argument(args, 0).ToString(), Argument(args, 1).ToString(),
                                     OptionalInteger(args, 2, 1)));
    });
    AddMethod("VqIniGetString", 8, [this](std::span<Variant> args) {
        return Variant(VqIniGetString(Argument(args, 0).ToString(), Argument(args, 1).ToString(),
                                      OptionalInteger(args, 2, 1)));
    });
    AddMethod("VqIniGetString2", 9, [this](std::span<Variant> args) {
        return Variant(VqIniGetString2(Argument(args, 0).ToString(), Argument(args, 1).ToString()));
    });
    // The section list is returned wrapped as a text collection rather than as a plain Variant.
    AddMethod("GetSectionsEx", 10, [this](auto) { return TextCollection(GetSectionsEx()); });
    AddMethod("GetSectionValuesEx", 11, [this](std::span<Variant> args) {
        return TextCollection(GetSectionValuesEx(Argument(args, 0).ToString()));
    });
    // A method with no result still has to return a value, so it gives back an empty Variant.
    AddMethod("ReReadIfIniFileHasBeenChanged", 12, [this](auto) {
        ReReadIfIniFileHasBeenChanged();
        return Variant();
    });
}
