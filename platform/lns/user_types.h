#pragma once

#include <cstdint>
#include <string_view>

#include "platform/lns/type_catalog.h"

namespace lns {

// The user types of device templates, kept in the network database: each under the program id
// of the resources that define it, its scope (3 to 6) and its type index.

// Enters one type, written in the type file form (a "type" line and its "field" lines), or
// replaces the one with the same program id, scope and index. A program id that is not 16
// hexadecimal digits, a scope outside 3 to 6 or a definition that is not exactly one readable
// type raises err::BadValue and stores nothing.
void AddUserType(NetworkDb& db, std::string_view program_id, int32_t scope, std::string_view definition);

// The user type `type_index` of `scope` whose program id agrees with `program_id` on the bytes
// the scope names, or nullptr. A stored definition that can no longer be read raises
// err::BadValue rather than give a wrong type.
CatalogTypeEntryRef FindUserType(NetworkDb& db, int32_t type_index, std::string_view program_id,
                                 int32_t scope);

// Whether a text is a program id: 16 hexadecimal digits.
bool IsProgramId(std::string_view text);

}  // namespace lns
