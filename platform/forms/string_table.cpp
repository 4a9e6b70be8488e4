#include "platform/forms/string_table.h"

#include <algorithm>

#include "platform/forms/utf8.h"
#include "platform/runtime/errors.h"

namespace forms {
namespace {

[[noreturn]] void BadLine(std::size_t line, const std::string& why) {
    runtime::Raise(runtime::err::InvalidCall,
                   "String table line " + std::to_string(line) + ": " + why);
}

}  // namespace

std::optional<std::string_view> StringTable::Find(int32_t id) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](const StringTableEntry& e, int32_t v) { return e.Id < v; });
    if (it == entries_.end() || it->Id != id) return std::nullopt;
    return it->Text;
}

std::vector<std::pair<int32_t, std::string>> ParseStringTable(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::pair<int32_t, std::string>> entries;
    std::size_t line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        const auto tab = line.find('\t');
        if (tab == std::string_view::npos) BadLine(line_number, "no TAB after the id");
        const auto id_text = line.substr(0, tab);
        if (id_text.empty() || id_text.size() > 5) BadLine(line_number, "the id is not a number 0..65535");
        int32_t id = 0;
        for (char c : id_text) {
            if (c < '0' || c > '9') BadLine(line_number, "the id is not a number 0..65535");
            id = id * 10 + (c - '0');
        }
        if (id > 65535) BadLine(line_number, "the id is not a number 0..65535");
        const auto body = line.substr(tab + 1);
        if (!utf8::Valid(body)) BadLine(line_number, "the text is not UTF-8");
        if (body.find('\0') != std::string_view::npos) BadLine(line_number, "the text holds a NUL");
        entries.emplace_back(id, std::string(body));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (entries[i].first == entries[i - 1].first)
            runtime::Raise(runtime::err::InvalidCall,
                           "String table: id " + std::to_string(entries[i].first) + " is used twice");
    return entries;
}

}  // namespace forms
