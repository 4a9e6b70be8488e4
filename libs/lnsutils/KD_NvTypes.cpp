/*
 * Answers scale and unit queries on standard network-variable types from the resource catalogue.
 * The late-bound members built in the constructor load their by-reference outputs into OutArg
 * holders, call the typed method with pointers into them, and write changed values back. Both
 * typed methods start with Choose, which attaches m_Catalogue, finds the type and picks the whole
 * type's node or one field. The scale query then derives factor, offset and range from that node's
 * A, B and C through ScaleOf, and the unit query maps the node's unit code through kUnitSymbols.
 */
#include "libs/lnsutils/KD_NvTypes.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "libs/lnsutils/M_LmResServer.h"
#include "libs/lnsutils/dispatch_args.h"
#include "platform/runtime/errors.h"

namespace {

struct UnitSymbol {
    int32_t Code;
    const char* Symbol;
};

// GetUnitMnemonic scans this table front to back, so the first entry with a code wins, and a code
// not listed gives the empty symbol. A symbol may stand under more than one code, as "%" and "dB"
// do.
constexpr UnitSymbol kUnitSymbols[] = {
    {8, "A"},      {9, "mA"},      {11, "m/m"},    {39, "h"},     {41, "min"},     {43, "s"},
    {45, "kWh"},   {46, "Wh"},     {48, "l/s"},    {49, "ml/s"},  {51, "m"},       {52, "km"},
    {53, "µm"},    {54, "mm"},     {56, "%"},      {60, "g"},     {61, "kg"},      {62, "t"},
    {63, "mg"},    {65, "W"},      {66, "kW"},     {68, "ppm"},   {70, "kPa"},     {72, "Ohm"},
    {73, "kOhm"},  {75, "dB"},     {77, "m/s"},    {92, "°C"},    {102, "l"},      {103, "kl"},
    {104, "ml"},   {106, "V"},     {107, "db µV"}, {108, "kV"},   {109, "mV"},     {110, "%"},
    {112, "Pa"},   {113, "dB"},    {124, "g/m²"},  {187, "Hz"},   {188, "kHz"},    {190, "lux"},
    {371, "kg/m³"}, {372, "U/min"}, {375, "°"},    {388, "m²"},   {615, "pH"},     {641, "°C/min"},
    {1041, "V AC"}, {1043, "A AC"}, {1141, "kJ/kg"}, {1194, "g/kg"}, {1195, "m³/h"},
};

bool IsScaledCategory(int32_t category) {
    return category == lns::base_type::SignedShort || category == lns::base_type::UnsignedShort ||
           category == lns::base_type::SignedLong || category == lns::base_type::UnsignedLong;
}

struct Scaled {
    int32_t Factor;
    float Resolution, RangeMin, RangeMax, ValueOffset;
};

// The scaling results of a node, or nothing when its factor would be 0 (A = 0, or a resolution
// of 2 and more): such a scaling cannot be shown as raw / factor.
std::optional<Scaled> ScaleOf(const lns::TypeScaling& s) {
    if (s.A == 0) return std::nullopt;
    // One raw unit is worth A·10^B, and the factor is the rounded reciprocal of that step. A = 1,
    // B = -1 gives a step of 0.1 and a factor of 10. A = 3, B = -1 gives 1/0.3 ≈ 3.33, so the
    // factor is 3 and the resolution reported is 1/3.
    const double step = s.A * std::pow(10.0, s.B);
    const double factor = std::nearbyint(1.0 / step);  // halves to the even neighbour
    if (factor == 0) return std::nullopt;
    // The comparison is negated so that an infinite or NaN factor also raises.
    if (!(std::fabs(factor) <= std::numeric_limits<int32_t>::max())) {
        runtime::RaiseAbout(runtime::err::Overflow, "the scaling factor does not fit");
    }
    Scaled out{};
    out.Factor = static_cast<int32_t>(factor);
    // Offset and range come from the rounded factor. With factor 10, C = 50, RawMin 0 and RawMax
    // 1000, the offset is 5 and the range runs from 5 to 105.
    const double offset = s.C / factor;
    out.ValueOffset = static_cast<float>(offset);
    out.RangeMin = static_cast<float>(s.RawMin / factor + offset);
    out.RangeMax = static_cast<float>(s.RawMax / factor + offset);
    out.Resolution = static_cast<float>(1.0 / factor);
    return out;
}

template <class T>
void Put(T* out, T value) {
    if (out) *out = std::move(value);
}

}  // namespace

KD_NvTypes::KD_NvTypes() {
    AddMethod("KD_GetSNVTypeScaleProperties", 1, [this](auto args) {
        // Argument 0 is the type and argument 1 the optional field index, where a missing index
        // reads as 0, the whole type. Arguments 2 to 8 are the outputs.
        lnsutils::OutArg<int32_t> factor(args, 2);
        lnsutils::OutArg<float> resolution(args, 3), range_min(args, 4), range_max(args, 5), offset(args, 6);
        lnsutils::OutArg<uint8_t> length(args, 7);
        lnsutils::OutArg<std::string> name(args, 8);
        const bool found = KD_GetSNVTypeScaleProperties(
            automation::Argument(args, 0).ToInt16(), lnsutils::OptionalInt16(args, 1), factor.Ptr(), resolution.Ptr(),
            range_min.Ptr(), range_max.Ptr(), offset.Ptr(), length.Ptr(), name.Ptr());
        // Outputs are written back only after the call and only where the value changed, so an
        // output the method left alone keeps the caller's value.
        factor.Back();
        resolution.Back();
        range_min.Back();
        range_max.Back();
        offset.Back();
        length.Back();
        name.Back();
        return runtime::Variant(found);
    });
    AddMethod("KD_GetSNVTypeUnitProperties", 2, [this](auto args) {
        lnsutils::OutArg<std::string> mnemonic(args, 2), unit_name(args, 3), name(args, 4);
        const bool found = KD_GetSNVTypeUnitProperties(automation::Argument(args, 0).ToInt16(),
                                                       lnsutils::OptionalInt16(args, 1), mnemonic.Ptr(),
                                                       unit_name.Ptr(), name.Ptr());
        mnemonic.Back();
        unit_name.Back();
        name.Back();
        return runtime::Variant(found);
    });
}

bool KD_NvTypes::Choose(int16_t SNVType, int16_t FieldIndex, lns::CatalogTypeEntryRef& entry, Chosen& chosen,
                        bool& catalogue_found) {
    // m_Catalogue is a member, so an instance keeps the catalogue it got. The flag lets the scale
    // query tell a missing catalogue from a missing type.
    catalogue_found = M_LmResServer::GetResourceCatalogue(m_Catalogue);
    if (!catalogue_found) return false;
    entry = m_Catalogue->Find(SNVType, lns::kStandardProgramId, 0);
    if (!entry) return false;
    // Field 0 is the whole type and gets no prefix; any other index takes that field and prefixes
    // it with the type's name.
    if (FieldIndex == 0) {
        chosen.Node = &entry->Node;
    } else {
        chosen.Prefix = entry->Node.Name + " / ";
        chosen.Node = &entry->Node.Field(FieldIndex);
    }
    return true;
}

bool KD_NvTypes::KD_GetSNVTypeScaleProperties(int16_t SNVType, int16_t FieldIndex, int32_t* Factor,
                                              float* Resolution, float* RangeMin, float* RangeMax,
                                              float* ValueOffset, uint8_t* ByteLength,
                                              std::string* TypeTreeNodeName) {
    lns::CatalogTypeEntryRef entry;
    Chosen chosen;
    bool catalogue_found = false;
    if (!Choose(SNVType, FieldIndex, entry, chosen, catalogue_found)) {
        // With a catalogue but no such type, the name is cleared; without a catalogue, nothing is
        // written.
        if (catalogue_found) Put(TypeTreeNodeName, std::string());
        return false;
    }
    const lns::TypeTreeNode& node = *chosen.Node;
    std::string name;
    if (IsScaledCategory(node.BaseType)) {
        const auto scaled = ScaleOf(node.Scaling);
        if (!scaled) return false;
        name = chosen.Prefix + node.Name;
        Put(ByteLength, static_cast<uint8_t>(node.ByteLength));
        Put(Factor, scaled->Factor);
        Put(ValueOffset, scaled->ValueOffset);
        Put(RangeMin, scaled->RangeMin);
        Put(RangeMax, scaled->RangeMax);
        Put(Resolution, scaled->Resolution);
    } else if (node.BaseType == lns::base_type::Struct || node.BaseType == lns::base_type::Enum) {
        name = node.Name;
    }
    Put(TypeTreeNodeName, std::move(name));
    return true;
}

bool KD_NvTypes::KD_GetSNVTypeUnitProperties(int16_t SNVType, int16_t FieldIndex, std::string* UnitMnemonic,
                                             std::string* UnitName, std::string* TypeTreeNodeName) {
    lns::CatalogTypeEntryRef entry;
    Chosen chosen;
    bool catalogue_found = false;
    if (!Choose(SNVType, FieldIndex, entry, chosen, catalogue_found)) return false;
    Put(TypeTreeNodeName, chosen.Prefix + chosen.Node->Name);
    Put(UnitName, chosen.Node->UnitName);
    Put(UnitMnemonic, GetUnitMnemonic(chosen.Node->UnitCode));
    return true;
}

std::string KD_NvTypes::GetUnitMnemonic(int32_t Code) {
    for (const auto& unit : kUnitSymbols) {
        if (unit.Code == Code) return unit.Symbol;
    }
    return {};
}
