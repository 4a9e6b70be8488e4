#pragma once

#include <string>
#include <string_view>

namespace pgstore {

// The network database's statements and schema are written once, in the file engine's
// dialect; these give the server's form of them, so that both backends run the same text.

// A statement: "?" parameters become $1, $2, ... in order, IFNULL becomes COALESCE. Texts in
// quotes are left as they are. "COLLATE NOCASE" stays: the schema makes a collation of that
// name on the server.
std::string ServerStatement(std::string_view sql);

// A schema: column types become the server's (INTEGER BIGINT, an INTEGER PRIMARY KEY an
// identity column, BLOB BYTEA, a column without a type TEXT), PRAGMA lines are dropped, and
// the NOCASE collation is made first.
std::string ServerSchema(std::string_view sql);

}  // namespace pgstore
