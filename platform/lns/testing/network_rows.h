#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// What a network database holds, as a user of it could see it: every column of every row of
// every table, for tests that hold an operation to what it may change.
namespace lns_testing {

// Each column's value by "table#row.column" (the row by its row id); a value is written as an
// SQL dump writes it (NULL, numbers, 'text', X'bytes'), so that no two values read alike. The
// engine's own bookkeeping (its sequences and statistics) is not what a user sees and is left
// out.
using NetworkRows = std::map<std::string, std::string>;
NetworkRows RowsOf(const std::filesystem::path& file);

// The columns that differ between two, each "table#row.column: before -> after" (a column of a
// row that is new or gone has "-" on that side).
std::vector<std::string> RowsChanged(const NetworkRows& before, const NetworkRows& after);

}  // namespace lns_testing
