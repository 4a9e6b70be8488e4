#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lns/object.h"
#include "platform/runtime/object.h"

namespace lns {

// Base type categories of a network-variable type.
namespace base_type {
inline constexpr int32_t Unknown = 0;
inline constexpr int32_t SignedChar = 1;
inline constexpr int32_t UnsignedChar = 2;
inline constexpr int32_t SignedShort = 3;
inline constexpr int32_t UnsignedShort = 4;
inline constexpr int32_t SignedLong = 5;
inline constexpr int32_t UnsignedLong = 6;
inline constexpr int32_t Enum = 7;
inline constexpr int32_t Array = 8;
inline constexpr int32_t Struct = 9;
inline constexpr int32_t Union = 10;
inline constexpr int32_t Bitfield = 11;
inline constexpr int32_t Float = 12;
inline constexpr int32_t SignedQuad = 13;
inline constexpr int32_t Reference = 14;
}  // namespace base_type

// A raw value r stands for A * 10^B * (r + C); RawMin and RawMax bound r.
struct TypeScaling {
    int32_t A = 1;
    int32_t B = 0;
    int32_t C = 0;
    int32_t RawMin = 0;
    int32_t RawMax = 0;
};

// One type, or one field of a structured type.
struct TypeTreeNode {
    std::string Name;
    int32_t ByteLength = 0;
    int32_t BaseType = base_type::Unknown;
    TypeScaling Scaling;
    std::vector<TypeTreeNode> Fields;
    std::string UnitName;
    int32_t UnitCode = 0;

    // Field n, counted from 1; err::BadIndex when the node has no such field.
    const TypeTreeNode& Field(int32_t n) const;
};

// A type as the catalogue finds it: where it is defined and its node.
struct CatalogTypeEntry {
    int32_t TypeIndex = 0;
    std::string ProgramId;
    int32_t Scope = 0;
    TypeTreeNode Node;
};
using CatalogTypeEntryRef = std::shared_ptr<const CatalogTypeEntry>;

// The program id of the standard types.
inline constexpr std::string_view kStandardProgramId = "0000000000000000";

// How many leading bytes of a program id a scope names: scope 3 the maker, 4 and 5 the device
// class and usage, 6 the whole id; 0 (the standard scope) and every other value none.
int32_t ProgramIdBytesOfScope(int32_t scope);

// A type file that cannot be read: the line (from 1) and the reason.
class TypeFileError : public std::runtime_error {
public:
    TypeFileError(int line, const std::string& reason);
    int line;
    std::string reason;
};

// Reads a type file (see types/standard.types for the form); every type gets the program id and
// scope given. Any fault raises TypeFileError; a type index given twice is a fault.
std::vector<CatalogTypeEntry> ParseTypeFile(std::string_view text, std::string_view program_id,
                                            int32_t scope);

// The catalogue of network-variable types: the standard types (scope 0) from the built-in type
// file, and the user types of a device template's scope from a network database.
class ResourceCatalog : public runtime::Object {
public:
    // A catalogue of the given standard types.
    explicit ResourceCatalog(const std::vector<CatalogTypeEntry>& standard);
    // A catalogue whose standard types (the built-in ones: Standard()) come from `standard` the
    // first time they are asked for: a program that never looks a type up does not read them.
    explicit ResourceCatalog(std::function<std::vector<CatalogTypeEntry>()> standard);

    // The catalogue of the built-in standard type file, read once per process.
    static std::shared_ptr<ResourceCatalog> Standard();

    // The type `type_index` of the resources that `program_id` and `scope` name, or nullptr.
    // Scope 0 is the standard set and needs the standard program id. Scopes 3 to 6 are user
    // types of `network`, matched on the leading bytes of the program id that the scope names;
    // without a network, and for every other scope, nothing is found. A program id that is not
    // 16 hexadecimal digits finds nothing.
    CatalogTypeEntryRef Find(int32_t type_index, std::string_view program_id, int32_t scope,
                             const std::shared_ptr<NetworkDb>& network = nullptr) const;

    std::size_t StandardCount() const { return Loaded().count; }

private:
    struct StandardSet {
        std::vector<CatalogTypeEntryRef> by_index;
        std::size_t count = 0;
    };
    static StandardSet Index(const std::vector<CatalogTypeEntry>& standard);
    const StandardSet& Loaded() const;

    std::function<std::vector<CatalogTypeEntry>()> source_;
    mutable std::once_flag loaded_;
    mutable StandardSet standard_;
};

// The class name the running catalogue is found by.
inline constexpr std::string_view kResourceCatalogClass = "VQ_LonmarkResSvr.VQResCatalog";

// Makes the standard catalogue the running one of this process (as the catalogue server does
// when it starts); it stays until StopResourceCatalog. Calling it again changes nothing.
void RunResourceCatalog();
void StopResourceCatalog();

// The running catalogue, or nullptr when none runs.
std::shared_ptr<ResourceCatalog> RunningResourceCatalog();

}  // namespace lns
