/*
 * Stores and finds user-defined variable types in a user_nv_types table of the network database.
 * Rows are keyed by program id, scope and type index, and the definition is kept as its type-file
 * text. AddUserType checks and parses the definition before writing and stores the program id in
 * upper case. FindUserType matches stored ids on the leading bytes the scope covers and parses the
 * stored text again on each lookup. Both paths create the table when it is absent.
 */
#include "platform/lns/user_types.h"

#include <cctype>

#include "platform/lns/errors.h"
#include "platform/lns/network_db.h"

namespace lns {
namespace {

// "IF NOT EXISTS" lets every caller run this before each use without checking first.
void EnsureTable(NetworkDb& db) {
    db.Sql().Exec(
        "CREATE TABLE IF NOT EXISTS user_nv_types(program_id TEXT NOT NULL, scope INTEGER NOT NULL, "
        "type_index INTEGER NOT NULL, definition TEXT NOT NULL, "
        "PRIMARY KEY(program_id, scope, type_index))");
}

std::string Upper(std::string_view text) {
    std::string out(text);
    // Upper case makes ids that differ only in letter case share one primary key.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Compares the first `bytes` bytes, two hex digits each, ignoring case: bytes 3 compares 6
// characters. Callers pass texts already checked by IsProgramId.
bool SameLeadingBytes(std::string_view a, std::string_view b, int32_t bytes) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(bytes) * 2; ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsProgramId(std::string_view text) {
    if (text.size() != 16) return false;
    for (unsigned char c : text) {
        if (!std::isxdigit(c)) return false;
    }
    return true;
}

void AddUserType(NetworkDb& db, std::string_view program_id, int32_t scope, std::string_view definition) {
    if (!IsProgramId(program_id)) Fail(err::BadValue, "\"" + std::string(program_id) + "\" is not a program id");
    // A byte count of zero marks a scope without user types.
    if (ProgramIdBytesOfScope(scope) == 0) {
        Fail(err::BadValue, "user types have the scopes 3 to 6, not " + std::to_string(scope));
    }
    std::vector<CatalogTypeEntry> parsed;
    try {
        parsed = ParseTypeFile(definition, program_id, scope);
    } catch (const TypeFileError& e) {
        Fail(err::BadValue, std::string("the user type cannot be read: ") + e.what());
    }
    if (parsed.size() != 1) Fail(err::BadValue, "a user type definition holds exactly one type");
    db.Write([&] {
        EnsureTable(db);
        db.Sql()
            .Prepare("INSERT INTO user_nv_types(program_id, scope, type_index, definition) "
                     "VALUES(?, ?, ?, ?) ON CONFLICT(program_id, scope, type_index) "
                     "DO UPDATE SET definition = excluded.definition")
            .Bind(1, Upper(program_id))
            .Bind(2, scope)
            .Bind(3, parsed.front().TypeIndex)
            .Bind(4, definition)
            .Run();
    });
    // Reached only when Write returns without throwing.
    ++db.local_changes;
}

CatalogTypeEntryRef FindUserType(NetworkDb& db, int32_t type_index, std::string_view program_id,
                                 int32_t scope) {
    const int32_t bytes = ProgramIdBytesOfScope(scope);
    // A scope without user types or a malformed id is no match, not an error.
    if (bytes == 0 || !IsProgramId(program_id)) return nullptr;
    EnsureTable(db);
    auto rows = db.Sql().Prepare(
        "SELECT program_id, definition FROM user_nv_types WHERE scope = ? AND type_index = ? "
        "ORDER BY program_id");
    rows.Bind(1, scope).Bind(2, type_index);
    while (rows.Step()) {
        const std::string stored = rows.Text(0);
        if (!IsProgramId(stored) || !SameLeadingBytes(stored, program_id, bytes)) continue;
        try {
            auto parsed = ParseTypeFile(rows.Text(1), stored, scope);
            // The first row whose id agrees either yields the type or raises; later rows are never
            // tried.
            if (parsed.size() == 1 && parsed.front().TypeIndex == type_index) {
                return std::make_shared<const CatalogTypeEntry>(std::move(parsed.front()));
            }
        } catch (const TypeFileError&) {
        }
        Fail(err::BadValue, "user type " + std::to_string(type_index) + " of " + stored +
                                " in the network database cannot be read");
    }
    return nullptr;
}

}  // namespace lns
