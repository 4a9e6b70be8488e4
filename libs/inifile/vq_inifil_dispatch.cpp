// The late-bound members of the INI reader, numbered by their slot in its interface (a
// property's get and let share the number of its first slot). Out-arguments are written to the
// caller's variables only when the caller passed them.
#include "libs/inifile/late_bound.h"
#include "libs/inifile/vq_inifil.h"

using automation::Argument;
using late_bound::NumberCollection;
using late_bound::OptionalInteger;
using late_bound::OutArgument;
using late_bound::RequiredObject;
using late_bound::TextCollection;
using runtime::Variant;

namespace {

// Arguments are converted through the Variant's own conversions, so a numeric argument passed
// where text is expected comes through as its text.
std::string Text(std::span<Variant> args, size_t index) { return Argument(args, index).ToString(); }
int16_t Integer(std::span<Variant> args, size_t index) { return Argument(args, index).ToInt16(); }

// Returns a reference into the object held by the caller's argument; nothing here copies the
// template.
const lns_access::DeviceTemplate& Template(std::span<Variant> args, size_t index) {
    // The object stays alive in the caller's argument while the query runs.
    return *RequiredObject<lns_access::DeviceTemplate>(Argument(args, index));
}

// Unlike Template, this goes through ObjectAs rather than RequiredObject and is passed on as a
// reference object.
lns_access::DevicesRef Devices(std::span<Variant> args, size_t index) {
    return runtime::ObjectAs<lns_access::Devices>(Argument(args, index));
}

// A null target means the caller left out the optional argument, so nothing is written.
void SetOut(Variant* out, const Variant& value) {
    if (out) *out = value;
}

// The device checks hand back what they found through the caller's by-reference arguments.
using LmosCheck = bool (VQ_IniFil::*)(const lns_access::DevicesRef&, const std::string&,
                                      const std::string&, lns_access::DeviceRef&,
                                      lns_access::LonMarkObjectsRef&, lns_access::LonMarkObjectRef&);
using DevsCheck = bool (VQ_IniFil::*)(const lns_access::DevicesRef&, const std::string&,
                                      lns_access::DeviceRef&);

// Arguments 0 to 2 are inputs, and arguments 3 to 5 are required by-reference results. The results
// are written whether or not the check succeeded, so the caller sees what the last look-up set.
Variant CheckLmos(VQ_IniFil& reader, LmosCheck check, std::span<Variant> args) {
    lns_access::DeviceRef device;
    lns_access::LonMarkObjectsRef objects;
    lns_access::LonMarkObjectRef object;
    const bool found =
        (reader.*check)(Devices(args, 0), Text(args, 1), Text(args, 2), device, objects, object);
    Argument(args, 3) = Variant(device);
    Argument(args, 4) = Variant(objects);
    Argument(args, 5) = Variant(object);
    return Variant(found);
}

// Argument 2 gets the device whether or not it was found.
Variant CheckDevs(VQ_IniFil& reader, DevsCheck check, std::span<Variant> args) {
    lns_access::DeviceRef device;
    const bool found = (reader.*check)(Devices(args, 0), Text(args, 1), device);
    Argument(args, 2) = Variant(device);
    return Variant(found);
}

// The Byte outputs of the Neuron and version queries, written back when passed.
struct ByteOuts {
    // The values start at zero, so any output the query leaves untouched comes back as 0.
    uint8_t values[4] = {0, 0, 0, 0};
    // Value i goes to argument first + i, only if the caller passed it. For example, first 1 and
    // count 4 writes arguments 1 to 4.
    void WriteBack(std::span<Variant> args, size_t first, size_t count) const {
        for (size_t i = 0; i < count; ++i) SetOut(OutArgument(args, first + i), Variant(values[i]));
    }
};

using NeuronQuery = bool (VQ_IniFil::*)(const std::string&, uint8_t*, uint8_t*, uint8_t*, uint8_t*);

// All four targets are always passed to the query; leaving out an argument only skips its
// write-back.
Variant CallNeuronInfos(VQ_IniFil& reader, NeuronQuery query, std::span<Variant> args) {
    ByteOuts outs;
    const bool found = (reader.*query)(Text(args, 0), &outs.values[0], &outs.values[1],
                                       &outs.values[2], &outs.values[3]);
    outs.WriteBack(args, 1, 4);
    return Variant(found);
}

}  // namespace

// Enters slots 1 to 26 here, then the queries for slots 27 to 41, then the property at slot 42, so
// the members are entered in slot order.
void VQ_IniFil::EnterLateBoundMembers() {
    // The get and the let share slot 1; the let goes through the IniFilename setter.
    AddProperty(
        "IniFilename", 1, [this](auto) { return Variant(IniFilename()); },
        [this](auto, const Variant& value) { IniFilename(value.ToString()); });
    AddMethod("VqIniGetCpIndex10", 3, [this](std::span<Variant> args) {
        return Variant(VqIniGetCpIndex10(Text(args, 0), Text(args, 1), Template(args, 2)));
    });
    AddMethod("VqIniCheckLmos10", 4, [this](std::span<Variant> args) {
        return CheckLmos(*this, &VQ_IniFil::VqIniCheckLmos10, args);
    });
    AddMethod("VqIniGetLmOIndex10", 5, [this](std::span<Variant> args) {
        return Variant(VqIniGetLmOIndex10(Integer(args, 0), Integer(args, 1)));
    });
    AddMethod("VqIniGetDvtIndex10", 6, [this](std::span<Variant> args) {
        return Variant(VqIniGetDvtIndex10(*RequiredObject<lns_access::Device>(Argument(args, 0))));
    });
    // The program id in argument 1 is a required by-reference result. The name and the XIF file
    // name are always read, but written back only when passed.
    AddMethod("VqIniReadDvTEntry10", 7, [this](std::span<Variant> args) {
        std::string programId, name, xif;
        VqIniReadDvTEntry10(Integer(args, 0), programId, &name, &xif);
        Argument(args, 1) = Variant(programId);
        SetOut(OutArgument(args, 2), Variant(name));
        SetOut(OutArgument(args, 3), Variant(xif));
        return Variant();
    });
    AddMethod("VqIniGetNvIndex10", 8, [this](std::span<Variant> args) {
        return Variant(VqIniGetNvIndex10(Text(args, 0), Text(args, 1), Template(args, 2)));
    });
    AddMethod("VqIniGetXIndex10", 9, [this](std::span<Variant> args) {
        // An omitted position counts as 1, the same default the member has.
        return Variant(VqIniGetXIndex10(Text(args, 0), Text(args, 1), Template(args, 2),
                                        OptionalInteger(args, 3, 1)));
    });
    AddMethod("VqIniGetIndex", 10, [this](std::span<Variant> args) {
        return Variant(VqIniGetIndex(Text(args, 0), Text(args, 1), OptionalInteger(args, 2, 1)));
    });
    AddMethod("VqIniGetString", 11, [this](std::span<Variant> args) {
        return Variant(VqIniGetString(Text(args, 0), Text(args, 1), OptionalInteger(args, 2, 1)));
    });
    AddMethod("VqIniCheckDevs10", 12, [this](std::span<Variant> args) {
        return CheckDevs(*this, &VQ_IniFil::VqIniCheckDevs10, args);
    });
    AddMethod("VqIniGetString2", 13, [this](std::span<Variant> args) {
        return Variant(VqIniGetString2(Text(args, 0), Text(args, 1)));
    });
    // The raw, NUL-separated and padded text comes back as one string; slots 17 and 18 return the
    // same data as collections.
    AddMethod("GetSectionValues", 14,
              [this](std::span<Variant> args) { return Variant(GetSectionValues(Text(args, 0))); });
    AddMethod("GetSections", 15, [this](auto) { return Variant(GetSections()); });
    AddMethod("WriteIniEntry", 16, [this](std::span<Variant> args) {
        return Variant(WriteIniEntry(Text(args, 0), Text(args, 1), Text(args, 2)));
    });
    AddMethod("GetSectionValuesEx", 17, [this](std::span<Variant> args) {
        return TextCollection(GetSectionValuesEx(Text(args, 0)));
    });
    AddMethod("GetSectionsEx", 18, [this](auto) { return TextCollection(GetSectionsEx()); });
    AddMethod("WriteIniEntryQuoted", 19, [this](std::span<Variant> args) {
        return Variant(WriteIniEntryQuoted(Text(args, 0), Text(args, 1), Text(args, 2)));
    });
    AddMethod("VqIniGetString10", 20, [this](std::span<Variant> args) {
        return Variant(VqIniGetString10(Text(args, 0), Text(args, 1), Template(args, 2)));
    });
    AddMethod("VqIniGetAvailableProgIdsForCpTransfer10", 21, [this](std::span<Variant> args) {
        return TextCollection(VqIniGetAvailableProgIdsForCpTransfer10(Text(args, 0)));
    });
    AddMethod("VqIniGetDvtNamesUsedInPlugInIniFile20", 22,
              [this](auto) { return TextCollection(VqIniGetDvtNamesUsedInPlugInIniFile20()); });
    AddMethod("VqIniGetDvtNameByProgramId20", 23, [this](std::span<Variant> args) {
        return Variant(VqIniGetDvtNameByProgramId20(Text(args, 0)));
    });
    // All four outputs are optional and are written back only when passed.
    AddMethod("VqIniReadDvTEntry20", 24, [this](std::span<Variant> args) {
        std::string programId, name, xif, docs;
        VqIniReadDvTEntry20(Text(args, 0), &programId, &name, &xif, &docs);
        SetOut(OutArgument(args, 1), Variant(programId));
        SetOut(OutArgument(args, 2), Variant(name));
        SetOut(OutArgument(args, 3), Variant(xif));
        SetOut(OutArgument(args, 4), Variant(docs));
        return Variant();
    });
    AddMethod("VqIniCheckDevs20", 25, [this](std::span<Variant> args) {
        return CheckDevs(*this, &VQ_IniFil::VqIniCheckDevs20, args);
    });
    AddMethod("VqIniCheckLmos20", 26, [this](std::span<Variant> args) {
        return CheckLmos(*this, &VQ_IniFil::VqIniCheckLmos20, args);
    });
    EnterLateBoundQueries();
    // The value is converted with ToBool before it is stored.
    AddProperty(
        "SuppressIniCaching", 42, [this](auto) { return Variant(SuppressIniCaching()); },
        [this](auto, const Variant& value) { SuppressIniCaching(value.ToBool()); });
}

// Enters slots 27 to 41; it is called from EnterLateBoundMembers between slot 26 and slot 42.
void VQ_IniFil::EnterLateBoundQueries() {
    AddMethod("VqIniGetString20", 27, [this](std::span<Variant> args) {
        return Variant(VqIniGetString20(Text(args, 0), Text(args, 1), Template(args, 2)));
    });
    AddMethod("VqIniGetXIndex20", 28, [this](std::span<Variant> args) {
        return Variant(VqIniGetXIndex20(Text(args, 0), Text(args, 1), Template(args, 2),
                                        OptionalInteger(args, 3, 1)));
    });
    AddMethod("VqIniGetNvIndex20", 29, [this](std::span<Variant> args) {
        return Variant(VqIniGetNvIndex20(Text(args, 0), Text(args, 1), Template(args, 2)));
    });
    AddMethod("VqIniGetCpIndex20", 30, [this](std::span<Variant> args) {
        return Variant(VqIniGetCpIndex20(Text(args, 0), Text(args, 1), Template(args, 2)));
    });
    AddMethod("VqIniGetAvailableProgIdsForCpTransfer20", 31, [this](std::span<Variant> args) {
        return TextCollection(VqIniGetAvailableProgIdsForCpTransfer20(Text(args, 0)));
    });
    AddMethod("VqIniGetLmOIndices20", 32, [this](std::span<Variant> args) {
        // The 32-bit numbers are returned as a collection of numbers.
        return NumberCollection(VqIniGetLmOIndices20(Text(args, 0)));
    });
    AddMethod("VqIniGetDocPath20", 33, [this](std::span<Variant> args) {
        return Variant(VqIniGetDocPath20(Text(args, 0), Integer(args, 1)));
    });
    AddMethod("GetSectionValuesExByDvT", 34, [this](std::span<Variant> args) {
        return TextCollection(GetSectionValuesExByDvT(Text(args, 0), Template(args, 1)));
    });
    AddMethod("VqIniGetDvtNameByCpTransferRulesDvtRefIndex", 35, [this](std::span<Variant> args) {
        return Variant(VqIniGetDvtNameByCpTransferRulesDvtRefIndex(Integer(args, 0)));
    });
    AddMethod("VqIniGetProgramIdByCpTransferRulesDvtRefIndex", 36, [this](std::span<Variant> args) {
        return Variant(VqIniGetProgramIdByCpTransferRulesDvtRefIndex(Integer(args, 0)));
    });
    AddMethod("VqIniIsPlugInRegException10", 37, [this](std::span<Variant> args) {
        // The arguments are the command id, the program id and the object index, in that order.
        return Variant(VqIniIsPlugInRegException10(Integer(args, 0), Text(args, 1), Integer(args, 2)));
    });
    AddMethod("VqIniGetNeuronInfosByDvtName20", 38, [this](std::span<Variant> args) {
        return CallNeuronInfos(*this, &VQ_IniFil::VqIniGetNeuronInfosByDvtName20, args);
    });
    AddMethod("VqIniGetSoftwareVersionByDvtName20", 39, [this](std::span<Variant> args) {
        // The software version is a required by-reference result; it starts at 0 and is written
        // even when nothing was found.
        uint8_t software = 0;
        const bool found = VqIniGetSoftwareVersionByDvtName20(Text(args, 0), software);
        Argument(args, 1) = Variant(software);
        return Variant(found);
    });
    AddMethod("VqIniGetNeuronInfosByDvtName30", 40, [this](std::span<Variant> args) {
        return CallNeuronInfos(*this, &VQ_IniFil::VqIniGetNeuronInfosByDvtName30, args);
    });
    AddMethod("VqIniGetVersionsByDvtName30", 41, [this](std::span<Variant> args) {
        ByteOuts outs;
        // Only the first two slots of ByteOuts are used: the hardware version goes to argument 1
        // and the software version to argument 2.
        const bool found = VqIniGetVersionsByDvtName30(Text(args, 0), &outs.values[0], &outs.values[1]);
        outs.WriteBack(args, 1, 2);
        return Variant(found);
    });
}
