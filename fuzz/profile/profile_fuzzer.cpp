// Any bytes as an INI file: reading never fails, and setting an entry changes that entry and
// nothing else a reader can see. The first three lines of the input name the entry to set, so
// that it often hits sections and keys of the file itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/editor.h"
#include "platform/profile/line.h"
#include "platform/profile/profile_data.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/text_encoding.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

std::vector<std::string_view> FirstLines(std::string_view bytes, size_t count) {
    std::vector<std::string_view> lines;
    while (lines.size() < count) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    while (lines.size() < count) lines.emplace_back();
    return lines;
}

// Every entry a reader can reach: section, key, value.
struct Reachable {
    std::string section, key, value;
};

std::vector<Reachable> Entries(const profile::ProfileData& data) {
    std::vector<Reachable> entries;
    for (const std::string& section : data.SectionNames()) {
        const auto lines = data.Lines(section);
        Check(lines.has_value());
        for (const std::string& line : *lines) {
            const size_t equals = line.find('=');
            if (line.empty() || line.front() == ';' || equals == std::string::npos) continue;
            const std::string key = line.substr(0, equals);
            const std::optional<std::string_view> value = data.Find(section, key);
            Check(value.has_value());
            entries.push_back({section, key, std::string(*value)});
        }
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(input), size);

    Check(runtime::IsValidUtf8(runtime::DecodeText(bytes)));
    Check(runtime::EncodeWindows1252(runtime::DecodeWindows1252(bytes)) == std::string(bytes));

    const profile::ProfileData before = profile::ProfileData::Parse(bytes);
    const std::vector<Reachable> entries = Entries(before);

    const auto names = FirstLines(bytes, 3);
    const std::string_view section = names[0], key = names[1], data = names[2];
    const auto after_bytes = profile::SetEntry(bytes, section, key, data);
    Check(after_bytes.has_value() == profile::IsWritableEntry(section, key, data));
    if (!after_bytes) return 0;

    const profile::ProfileData after = profile::ProfileData::Parse(*after_bytes);
    const std::optional<std::string_view> written = after.Find(section, key);
    Check(written.has_value() && *written == profile::Unquote(profile::TrimBlanks(data)));
    for (const Reachable& entry : entries) {
        if (runtime::SameText(entry.section, section) && runtime::SameText(entry.key, key))
            continue;
        const std::optional<std::string_view> value = after.Find(entry.section, entry.key);
        Check(value.has_value() && *value == entry.value);
    }
    return 0;
}
