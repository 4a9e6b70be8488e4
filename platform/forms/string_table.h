#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace forms {

// One text of a string table.
struct StringTableEntry {
    int32_t Id;
    std::string_view Text;
};

// A compiled string table: texts by number. The entries are sorted by id (the generator sorts
// them and refuses duplicates).
class StringTable {
public:
    constexpr StringTable() = default;
    explicit constexpr StringTable(std::span<const StringTableEntry> entries) : entries_(entries) {}

    // The text of `id`, or nothing when the table has no such text.
    std::optional<std::string_view> Find(int32_t id) const;
    std::size_t Count() const { return entries_.size(); }
    std::span<const StringTableEntry> Entries() const { return entries_; }

private:
    std::span<const StringTableEntry> entries_;
};

// Reads the text form of a string table: UTF-8 lines "id<TAB>text" (CR LF or LF; a BOM at the
// start is skipped), ids 0..65535; empty lines and lines starting with "#" are comments. The text
// runs to the end of the line and may hold "¦" and "¶". A malformed line, an id used twice or
// text that is not UTF-8 raises error 5 naming the line. The result is sorted by id.
std::vector<std::pair<int32_t, std::string>> ParseStringTable(std::string_view text);

}  // namespace forms
