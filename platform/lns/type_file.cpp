/*
 * Reads the tab-separated type file into catalogue entries: each type line starts a new entry, and
 * each field line adds a field to the latest type. LineReader wraps one split line with its number
 * and turns every bad column into a TypeFileError naming that line. The file also maps a resource
 * scope to the number of program-id bytes it covers.
 */
#include <charconv>
#include <set>

#include "platform/lns/type_catalog.h"
#include "platform/runtime/text_split.h"

namespace lns {

TypeFileError::TypeFileError(int line_number, const std::string& why)
    : std::runtime_error("line " + std::to_string(line_number) + ": " + why),
      line(line_number),
      reason(why) {}

// Counts are bytes of the program id: scope 3 covers 3 bytes, the first 6 of its 16 hexadecimal
// digits, and scope 6 covers all 8.
int32_t ProgramIdBytesOfScope(int32_t scope) {
    switch (scope) {
        case 3: return 3;
        case 4: return 5;
        case 5: return 7;
        case 6: return 8;
        default: return 0;
    }
}

namespace {

// Position in this list is the base type's number, matching the base_type constants from unknown
// (0) to reference (14).
constexpr std::string_view kBaseTypeNames[] = {
    "unknown",      "signed-char", "unsigned-char", "signed-short", "unsigned-short",
    "signed-long",  "unsigned-long", "enum",        "array",        "struct",
    "union",        "bitfield",    "float",         "signed-quad",  "reference",
};

class LineReader {
public:
    LineReader(int number, std::vector<std::string_view> columns)
        : number_(number), columns_(std::move(columns)) {}

    [[noreturn]] void Bad(const std::string& why) const { throw TypeFileError(number_, why); }

    std::size_t Count() const { return columns_.size(); }
    // Columns past the end read as empty, which lets an omitted unit name pass as an empty one.
    std::string_view At(std::size_t i) const { return i < columns_.size() ? columns_[i] : std::string_view(); }

    int32_t Number(std::size_t i, const char* what, int64_t min, int64_t max) const {
        std::string_view text = At(i);
        int64_t n = 0;
        // from_chars takes no leading '+' or spaces, and the end check refuses trailing text:
        // "12x" and " 12" are not whole numbers.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            Bad(std::string(what) + " \"" + std::string(text) + "\" is not a whole number");
        }
        // The range check runs on the 64-bit value before narrowing, so 3000000000 is refused
        // rather than wrapped.
        if (n < min || n > max) {
            Bad(std::string(what) + " " + std::string(text) + " lies outside " + std::to_string(min) +
                " to " + std::to_string(max));
        }
        return static_cast<int32_t>(n);
    }

    std::string Name(std::size_t i, const char* what) const {
        std::string_view text = At(i);
        if (text.empty()) Bad(std::string("empty ") + what);
        CheckText(text, what);
        return std::string(text);
    }

    void CheckText(std::string_view text, const char* what) const {
        for (unsigned char c : text) {
            // Tabs never get here since they split columns; any other byte below 0x20, or 0x7F, is
            // refused.
            if (c < 0x20 || c == 0x7F) Bad(std::string(what) + " holds a control character");
        }
    }

    int32_t BaseType(std::size_t i) const {
        for (std::size_t b = 0; b < std::size(kBaseTypeNames); ++b) {
            if (kBaseTypeNames[b] == At(i)) return static_cast<int32_t>(b);
        }
        // Bad never returns, so nothing is needed after the loop.
        Bad("unknown base type \"" + std::string(At(i)) + "\"");
    }

    // The columns from `first` on: BASE LENGTH A B C RAW-MIN RAW-MAX UNIT-CODE UNIT-NAME.
    void ReadNodeRest(std::size_t first, TypeTreeNode& node) const {
        node.BaseType = BaseType(first);
        node.ByteLength = Number(first + 1, "length", 1, 255);
        // A, B and C travel as signed 16-bit numbers in a type description.
        node.Scaling.A = Number(first + 2, "scaling factor A", -32768, 32767);
        node.Scaling.B = Number(first + 3, "scaling exponent B", -32768, 32767);
        node.Scaling.C = Number(first + 4, "scaling offset C", -32768, 32767);
        node.Scaling.RawMin = Number(first + 5, "raw minimum", INT32_MIN, INT32_MAX);
        node.Scaling.RawMax = Number(first + 6, "raw maximum", INT32_MIN, INT32_MAX);
        // An equal minimum and maximum passes.
        if (node.Scaling.RawMin > node.Scaling.RawMax) Bad("the raw minimum lies above the raw maximum");
        node.UnitCode = Number(first + 7, "unit code", 0, INT32_MAX);
        node.UnitName = std::string(At(first + 8));
        CheckText(node.UnitName, "unit name");
    }

    void ExpectColumns(std::size_t count) const {
        // The unit name is the last column and may be left out when it is empty.
        if (Count() != count && Count() != count - 1) {
            Bad("expected " + std::to_string(count) + " columns separated by tabs, found " +
                std::to_string(Count()));
        }
    }

private:
    int number_;
    std::vector<std::string_view> columns_;
};

}  // namespace

std::vector<CatalogTypeEntry> ParseTypeFile(std::string_view text, std::string_view program_id,
                                            int32_t scope) {
    std::vector<CatalogTypeEntry> entries;
    std::set<int32_t> indices;
    // number counts every line, blank and comment lines too, so faults name the line as it stands
    // in the file.
    int number = 0;
    for (std::string_view line : runtime::SplitText(text, "\n")) {
        ++number;
        // Strips the carriage return of CRLF files before the empty and comment checks.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        LineReader r(number, runtime::SplitText(line, "\t"));
        if (r.At(0) == "type") {
            r.ExpectColumns(12);
            CatalogTypeEntry entry;
            entry.TypeIndex = r.Number(1, "type index", 0, 65535);
            // indices catches a type index given twice anywhere in the file, not only on
            // neighbouring lines.
            if (!indices.insert(entry.TypeIndex).second) {
                r.Bad("type index " + std::to_string(entry.TypeIndex) + " is given twice");
            }
            entry.ProgramId = std::string(program_id);
            entry.Scope = scope;
            entry.Node.Name = r.Name(2, "type name");
            r.ReadNodeRest(3, entry.Node);
            entries.push_back(std::move(entry));
        } else if (r.At(0) == "field") {
            if (entries.empty()) r.Bad("a field before the first type");
            r.ExpectColumns(11);
            TypeTreeNode field;
            field.Name = r.Name(1, "field name");
            r.ReadNodeRest(2, field);
            // Fields attach only to the most recent type and only one level deep; a field before
            // any type was refused above.
            entries.back().Node.Fields.push_back(std::move(field));
        } else {
            r.Bad("unknown line \"" + std::string(r.At(0)) + "\"");
        }
    }
    return entries;
}

}  // namespace lns
