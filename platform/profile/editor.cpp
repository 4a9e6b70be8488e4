#include "platform/profile/editor.h"

#include <algorithm>
#include <functional>

#include "platform/profile/line.h"
#include "platform/profile/source_text.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/text_encoding.h"

namespace profile {
namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
constexpr std::string_view kDefaultEnding = "\r\n";

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool IsName(std::string_view name) {
    return !name.empty() && TrimBlanks(name) == name && !HasLineBreak(name) &&
           runtime::IsValidUtf8(name);
}

// Where the entry goes: the line to replace, or the line after which it is inserted. With
// neither, the section is missing.
struct Placement {
    size_t replace = kNone;
    size_t insert_after = kNone;
    std::string key_as_written;
};

Placement Locate(const SourceText& source, std::string_view section, std::string_view key) {
    const std::string wanted_section = runtime::LCase(section);
    const std::string wanted_key = runtime::LCase(key);
    Placement placement;
    bool inside = false;
    std::string scratch;
    for (size_t i = 0; i < source.lines.size(); ++i) {
        const std::string_view text = source.Text(source.lines[i], scratch);
        const LineInfo info = ClassifyLine(text);
        if (info.kind == LineKind::Section) {
            if (inside) break;  // only the first section of the name is read, so only it is written
            if (runtime::LCase(info.name) == wanted_section) {
                inside = true;
                placement.insert_after = i;
            }
            continue;
        }
        if (!inside) continue;
        if (info.kind == LineKind::Entry && runtime::LCase(info.name) == wanted_key) {
            placement.replace = i;
            placement.key_as_written = info.name;
            return placement;
        }
        if (info.kind != LineKind::Blank) placement.insert_after = i;
    }
    return placement;
}

std::string_view LineEnding(const SourceText& source) {
    for (const RawLine& line : source.lines) {
        if (!line.ending.empty() && line.ending != "\r") return line.ending;
    }
    return kDefaultEnding;
}

// A last line may end without a line break or in a bare CR; before anything is added after it,
// its ending is completed (a bare CR only gets the LF, so that the line's own bytes stay).
std::string_view Completion(const RawLine& line, std::string_view ending) {
    if (line.ending.ends_with('\n')) return {};
    return line.ending.empty() ? ending : "\n";
}

using Encoder = std::function<std::string(std::string_view)>;

std::string Render(const SourceText& source, const Placement& placement, std::string_view section,
                   std::string_view entry, const Encoder& encode, bool transcode) {
    const std::string_view ending = LineEnding(source);
    std::string out(source.bom);
    for (size_t i = 0; i < source.lines.size(); ++i) {
        const RawLine& line = source.lines[i];
        if (i == placement.replace) {
            out += encode(entry);
        } else if (transcode) {
            out += source.Decode(line);
        } else {
            out += line.body;
        }
        const bool insert_here = i == placement.insert_after && placement.replace == kNone;
        out += line.ending;
        if (insert_here) {
            out += Completion(line, ending);
            out += encode(entry);
            out += ending;
        }
    }
    if (placement.replace == kNone && placement.insert_after == kNone) {
        if (!source.lines.empty()) out += Completion(source.lines.back(), ending);
        std::string header = "[";
        header += section;
        header += ']';
        out += encode(header);
        out += ending;
        out += encode(entry);
        out += ending;
    }
    return out;
}

bool HasNonAscii(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

bool IsWritableEntry(std::string_view section, std::string_view key, std::string_view data) {
    if (!IsName(section) || section.find(']') != std::string_view::npos) return false;
    if (!IsName(key) || key.find('=') != std::string_view::npos) return false;
    if (key.front() == ';' || key.front() == '[') return false;
    return !HasLineBreak(data) && runtime::IsValidUtf8(data);
}

std::optional<std::string> SetEntry(std::string_view bytes, std::string_view section,
                                    std::string_view key, std::string_view data) {
    if (!IsWritableEntry(section, key, data)) return std::nullopt;
    const SourceText source = SplitSource(bytes);
    const Placement placement = Locate(source, section, key);
    std::string entry(placement.key_as_written.empty() ? key : placement.key_as_written);
    entry += '=';
    entry += data;

    const auto as_utf8 = [](std::string_view text) { return std::string(text); };
    if (source.utf8) return Render(source, placement, section, entry, as_utf8, false);

    // A Windows-1252 file keeps its encoding when the new text fits the code page and the result
    // still reads as that code page; otherwise it becomes UTF-8 as a whole, which keeps every
    // other line's meaning.
    bool fits = true;
    const auto as_1252 = [&fits](std::string_view text) {
        auto encoded = runtime::EncodeWindows1252(text);
        if (!encoded) fits = false;
        return encoded.value_or(std::string());
    };
    std::string kept = Render(source, placement, section, entry, as_1252, false);
    const std::string_view content = runtime::StripUtf8Bom(kept);
    if (fits && !(runtime::IsValidUtf8(content) && HasNonAscii(content))) return kept;
    return Render(source, placement, section, entry, as_utf8, true);
}

}  // namespace profile
