/*
 * Changes the type of an LNS network variable and checks that its type configuration property
 * agrees with a given type. A change first settles everything that can refuse it: a changeable
 * type, a catalogue entry or the caller's type data, and room under the max-length property. Only
 * then does it set the type index and write a 19-byte RAW description into the SCPTnvType
 * property. TypeDescription builds that description and KdCheckNvTypeCpConsistency reads its
 * type-id bytes back, so both depend on one byte layout. Raw writes and reads go through
 * InRawFormat, which puts the property's format back afterwards.
 */
#include "libs/lnsutils/KD_ChangeNvType.h"

#include <exception>

#include "libs/lnsutils/M_LmResServer.h"
#include "libs/lnsutils/dispatch_args.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/lns/config_property.h"
#include "platform/lns/network_variable.h"
#include "platform/lns/value_format.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace {

constexpr int32_t kNvTypeProperty = 254;     // SCPTnvType
constexpr int32_t kMaxLengthProperty = 255;  // SCPTmaxNVLength
constexpr int32_t kDescriptionLength = 19;
// Setting the type index may report this and still have set it.
constexpr int32_t kTypeSetAnyway = static_cast<int32_t>(0x80044304u);

// The number of the leading hexadecimal digits of a pair of characters, 0 when there are none.
uint8_t HexPair(std::string_view id, std::size_t at) {
    uint8_t value = 0;
    // Reading stops at the first character that is not a hex digit: "9F" at 0 gives 159, "9G"
    // gives 9, and a position at or past the end gives 0.
    for (std::size_t i = at; i < at + 2 && i < id.size(); ++i) {
        const char c = id[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) break;
        value = static_cast<uint8_t>(value * 16 + digit);
    }
    return value;
}

void PutByte(std::vector<uint8_t>& bytes, int32_t value, const char* what) {
    // A value outside 0 to 255 raises Overflow naming the field, rather than being cut to its low
    // byte.
    if (value < 0 || value > 255) runtime::RaiseAbout(runtime::err::Overflow, std::string(what) + " does not fit one byte");
    bytes.push_back(static_cast<uint8_t>(value));
}

void PutSigned16(std::vector<uint8_t>& bytes, int32_t value, const char* what) {
    if (value < -32768 || value > 32767) {
        runtime::RaiseAbout(runtime::err::Overflow, std::string(what) + " does not fit 16 bits");
    }
    // The value is written big-endian as two's complement, so -2 becomes 0xFFFE and is pushed as
    // 0xFF, then 0xFE.
    const auto word = static_cast<uint16_t>(static_cast<int16_t>(value));
    bytes.push_back(static_cast<uint8_t>(word >> 8));
    bytes.push_back(static_cast<uint8_t>(word & 0xFF));
}

// Runs `work` with the property's value format set to "RAW", and puts the format back on every
// path, so that a failed write never leaves the property showing raw bytes to its next reader.
template <class F>
auto InRawFormat(lns::ConfigProperty& property, F&& work) {
    const std::string format = property.FormatSpec();
    property.SetFormatSpec("RAW");
    try {
        auto result = work();
        property.SetFormatSpec(format);
        return result;
    } catch (...) {
        // If putting the format back fails after an error, that second failure is dropped so the
        // first error is the one that reaches the caller.
        try {
            property.SetFormatSpec(format);
        } catch (const std::exception&) {
        }
        throw;
    }
}

}  // namespace

KD_ChangeNvType::KD_ChangeNvType() {
    // Argument 0 must be a network-variable object, otherwise ObjectNotSet is raised. Argument 4
    // is the error out argument, written back after the call.
    AddMethod("KdChangeNvType", 1, [this](auto args) {
        auto nv = runtime::ObjectAs<lns::NetworkVariable>(automation::Argument(args, 0));
        if (!nv) runtime::Raise(runtime::err::ObjectNotSet);
        lnsutils::OutArg<std::string> error(args, 4);
        const bool done = KdChangeNvType(*nv, automation::Argument(args, 1).ToInt16(),
                                         automation::Argument(args, 2).ToString(),
                                         automation::Argument(args, 3).ToByte(), error.Ptr());
        error.Back();
        return runtime::Variant(done);
    });
    // Follows the same pattern, with the caller's type category, length and three scaling factors
    // in arguments 3 to 8 and the error out argument at 9.
    AddMethod("KdChangeNvType2", 2, [this](auto args) {
        auto nv = runtime::ObjectAs<lns::NetworkVariable>(automation::Argument(args, 0));
        if (!nv) runtime::Raise(runtime::err::ObjectNotSet);
        lnsutils::OutArg<std::string> error(args, 9);
        const bool done = KdChangeNvType2(
            *nv, automation::Argument(args, 1).ToInt16(), automation::Argument(args, 2).ToString(),
            automation::Argument(args, 3).ToByte(), automation::Argument(args, 4).ToInt32(),
            automation::Argument(args, 5).ToByte(), automation::Argument(args, 6).ToInt32(),
            automation::Argument(args, 7).ToInt32(), automation::Argument(args, 8).ToInt32(), error.Ptr());
        error.Back();
        return runtime::Variant(done);
    });
    AddMethod("KdCheckNvTypeCpConsistency", 3, [this](auto args) {
        auto nv = runtime::ObjectAs<lns::NetworkVariable>(automation::Argument(args, 0));
        if (!nv) runtime::Raise(runtime::err::ObjectNotSet);
        return runtime::Variant(KdCheckNvTypeCpConsistency(*nv, automation::Argument(args, 1).ToInt16(),
                                                           automation::Argument(args, 2).ToString(),
                                                           automation::Argument(args, 3).ToByte()));
    });
}

std::string KD_ChangeNvType::TypeDescription(int16_t NvTypeId, std::string_view ProgramId, uint8_t Scope,
                                             int32_t NvType, int32_t TypeLength, int32_t ScalingFactorA,
                                             int32_t ScalingFactorB, int32_t ScalingFactorC) {
    // Bytes 0 to 7 hold the program id, 8 the scope, 9 and 10 the type id high byte first, 11 the
    // category, 12 the length, and 13 to 18 scaling factors A, B and C, making 19 bytes in all.
    std::vector<uint8_t> bytes(8, 0);
    const int32_t taken = lns::ProgramIdBytesOfScope(Scope);
    // Only as many program-id bytes as the scope uses are filled, from two hex characters each;
    // the rest stay 0.
    for (int32_t k = 0; k < taken; ++k) bytes[static_cast<std::size_t>(k)] = HexPair(ProgramId, 2 * static_cast<std::size_t>(k));
    bytes.push_back(Scope);
    // A negative id keeps its 16-bit pattern, so -1 is written as 0xFF 0xFF.
    const auto index = static_cast<uint16_t>(NvTypeId);
    bytes.push_back(static_cast<uint8_t>(index >> 8));
    bytes.push_back(static_cast<uint8_t>(index & 0xFF));
    // A category, length or scaling factor out of range raises Overflow, so no description is
    // returned for it.
    PutByte(bytes, NvType, "the type category");
    PutByte(bytes, TypeLength, "the type length");
    PutSigned16(bytes, ScalingFactorA, "scaling factor A");
    PutSigned16(bytes, ScalingFactorB, "scaling factor B");
    PutSigned16(bytes, ScalingFactorC, "scaling factor C");
    return lns::FormatRaw(bytes);
}

KD_ChangeNvType::TypeProperties KD_ChangeNvType::FindTypeProperties(lns::NetworkVariable& NV) {
    TypeProperties found;
    auto properties = NV.ConfigProperties();
    const int32_t count = properties->Count();
    for (int32_t position = 1; position <= count; ++position) {
        auto property = properties->Item(position);
        // Only properties of scope 0 count, and items are numbered from 1.
        if (property->TypeScope() != 0) continue;
        // The last of a kind in position order is the one used.
        if (property->TypeIndex() == kNvTypeProperty) found.NvType = property;
        if (property->TypeIndex() == kMaxLengthProperty) found.MaxLength = property;
    }
    return found;
}

bool KD_ChangeNvType::LengthFits(const TypeProperties& properties, int32_t length) {
    // Without a max-length property any length fits; otherwise the property's value text is read
    // with Val and must be at least the length.
    if (!properties.MaxLength) return true;
    return runtime::Val(properties.MaxLength->Value()) >= length;
}

void KD_ChangeNvType::WriteTypeProperty(lns::ConfigProperty& property, const std::string& description) {
    // The lambda returns a value because InRawFormat returns the result of its work.
    InRawFormat(property, [&] {
        property.SetValue(description);
        return true;
    });
}

bool KD_ChangeNvType::SetTypeIndex(lns::NetworkVariable& NV, int16_t NvTypeId, uint8_t Scope, std::string& error) {
    try {
        // A user type is described by SCPTnvType alone.
        NV.SetTypeIndex(Scope == 0 ? NvTypeId : int16_t{0});
    } catch (const runtime::AutomationError& e) {
        // Any other automation error fails with its description, and exceptions of other kinds
        // pass through.
        if (e.Number == kTypeSetAnyway) return true;
        error = e.Description;
        return false;
    }
    return true;
}

lns::CatalogTypeEntryRef KD_ChangeNvType::LookUp(lns::NetworkVariable& NV, int16_t NvTypeId,
                                                 std::string_view ProgramId, uint8_t Scope) {
    // GetResourceCatalogue fills m_Catalogue; when it fails, nothing is found. The id is looked up
    // as unsigned, together with the program id, the scope and the variable's database.
    if (!M_LmResServer::GetResourceCatalogue(m_Catalogue)) return nullptr;
    return m_Catalogue->Find(static_cast<uint16_t>(NvTypeId), ProgramId, Scope, NV.Db());
}

bool KD_ChangeNvType::KdChangeNvType(lns::NetworkVariable& NV, int16_t NvTypeId, std::string_view ProgramId,
                                     uint8_t Scope, std::string* ErrorDesc, int32_t* /*ErrorNumber*/) {
    // A variable whose type cannot change is refused with no error text.
    if (!NV.ChangeableType()) return false;
    const auto entry = LookUp(NV, NvTypeId, ProgramId, Scope);
    if (!entry) return false;
    const lns::TypeTreeNode& node = entry->Node;
    // Everything that can refuse the change is settled before the type is set, so that a
    // refusal leaves the variable as it was.
    const TypeProperties properties = FindTypeProperties(NV);
    // For example, a catalogue type of 4 bytes under a max-length value of 2 is refused before
    // anything is written.
    if (!LengthFits(properties, node.ByteLength)) return false;
    const std::string description = TypeDescription(NvTypeId, ProgramId, Scope, node.BaseType, node.ByteLength,
                                                    node.Scaling.A, node.Scaling.B, node.Scaling.C);
    std::string error;
    if (!SetTypeIndex(NV, NvTypeId, Scope, error)) {
        // The error text is handed out only for scope 0.
        if (Scope == 0 && ErrorDesc) *ErrorDesc = error;
        return false;
    }
    // Without an SCPTnvType property, setting the index is the whole change.
    if (properties.NvType) WriteTypeProperty(*properties.NvType, description);
    return true;
}

bool KD_ChangeNvType::KdChangeNvType2(lns::NetworkVariable& NV, int16_t NvTypeId, std::string_view ProgramId,
                                      uint8_t Scope, int32_t NvType, uint8_t TypeLength, int32_t ScalingFactorA,
                                      int32_t ScalingFactorB, int32_t ScalingFactorC, std::string* ErrorDesc,
                                      int32_t* /*ErrorNumber*/) {
    if (!NV.ChangeableType()) return false;
    // Here the type data come from the caller and no catalogue is consulted. An automation error
    // raised while checking, describing or writing becomes false plus its description.
    try {
        const TypeProperties properties = FindTypeProperties(NV);
        if (!LengthFits(properties, TypeLength)) return false;
        const std::string description = TypeDescription(NvTypeId, ProgramId, Scope, NvType, TypeLength,
                                                        ScalingFactorA, ScalingFactorB, ScalingFactorC);
        std::string error;
        // A refusal from SetTypeIndex returns false here and leaves ErrorDesc unchanged.
        if (!SetTypeIndex(NV, NvTypeId, Scope, error)) return false;
        if (properties.NvType) WriteTypeProperty(*properties.NvType, description);
        return true;
    } catch (const runtime::AutomationError& e) {
        if (ErrorDesc) *ErrorDesc = e.Description;
        return false;
    }
}

bool KD_ChangeNvType::KdCheckNvTypeCpConsistency(lns::NetworkVariable& NV, int16_t NvTypeId,
                                                 std::string_view ProgramId, uint8_t Scope) {
    // A type that cannot change has nothing to keep consistent, so it counts as consistent.
    if (!NV.ChangeableType()) return true;
    const auto entry = LookUp(NV, NvTypeId, ProgramId, Scope);
    if (!entry) return false;
    const TypeProperties properties = FindTypeProperties(NV);
    if (!LengthFits(properties, entry->Node.ByteLength)) return false;
    if (!properties.NvType) return false;
    const std::vector<uint8_t> bytes =
        InRawFormat(*properties.NvType, [&] { return lns::ParseRaw(properties.NvType->Value()); });
    // A value too short to hold bytes 9 and 10 is inconsistent. Otherwise those bytes are read
    // high byte first, so id 105 must be stored as 0x00 0x69.
    if (bytes.size() < 11) return false;
    const uint16_t stored = static_cast<uint16_t>((bytes[9] << 8) | bytes[10]);
    return stored == static_cast<uint16_t>(NvTypeId);
}
