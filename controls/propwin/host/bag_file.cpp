#include "controls/propwin/host/bag_file.h"

#include "platform/files/read_whole.h"
#include "platform/files/replace_file.h"
#include "platform/runtime/errors.h"

namespace propwin_host {

namespace {

// Far above what a few controls store; a larger file is not one of ours.
constexpr std::size_t kMostBytes = 8u << 20;

}  // namespace

BagFile ParseBagFile(std::string_view text) {
    BagFile bags;
    std::string section;
    std::string lines;
    std::size_t number = 0, first_line = 0;
    const auto finish = [&] {
        if (section.empty()) return;
        try {
            bags[section] = forms::PropertyBag::FromText(lines);
        } catch (const runtime::AutomationError& e) {
            runtime::Raise(e.Number, "In section [" + section + "] starting at line " + std::to_string(first_line) +
                                         ": " + e.Description);
        }
    };
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        std::string_view bare = line;
        if (!bare.empty() && bare.back() == '\r') bare.remove_suffix(1);
        if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') {
            finish();
            section = std::string(bare.substr(1, bare.size() - 2));
            lines.clear();
            first_line = number + 1;
            continue;
        }
        if (bare.empty()) continue;
        if (section.empty())
            runtime::Raise(runtime::err::TypeMismatch, "Line " + std::to_string(number) + " is outside any section");
        lines.append(line).append("\n");
    }
    finish();
    return bags;
}

std::string BagFileText(const BagFile& bags) {
    std::string text;
    for (const auto& [name, bag] : bags) text += "[" + name + "]\n" + bag.ToText();
    return text;
}

BagFile ReadBagFile(const std::filesystem::path& path) {
    std::error_code exists_error;
    if (!std::filesystem::exists(path, exists_error)) return {};
    std::string bytes;
    if (const auto error = files::ReadWhole(path, kMostBytes, bytes))
        runtime::Raise(runtime::err::PathFileAccessError, path.string() + ": " + error.message());
    try {
        return ParseBagFile(bytes);
    } catch (const runtime::AutomationError& e) {
        runtime::Raise(e.Number, path.string() + ": " + e.Description);
    }
}

void WriteBagFile(const std::filesystem::path& path, const BagFile& bags) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (!error) error = files::ReplaceFileContent(path, BagFileText(bags));
    if (error) runtime::Raise(runtime::err::PathFileAccessError, path.string() + ": " + error.message());
}

}  // namespace propwin_host
