#include "platform/profile/profile_data.h"

#include "platform/profile/line.h"
#include "platform/profile/source_text.h"
#include "platform/runtime/text_case.h"

namespace profile {
namespace {

// How a section hands out an entry's line: key and value trimmed, joined by "=", the value as
// written (quotes kept).
std::string EntryLine(const LineInfo& info) {
    std::string line(info.name);
    line += '=';
    line += info.value;
    return line;
}

}  // namespace

ProfileData ProfileData::Parse(std::string_view bytes) {
    ProfileData data;
    const SourceText source = SplitSource(bytes);
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t current = kNone;  // none: before the first section or inside a repeated one
    std::string scratch;
    for (const RawLine& raw : source.lines) {
        const std::string_view text = source.Text(raw, scratch);
        const LineInfo info = ClassifyLine(text);
        switch (info.kind) {
            case LineKind::Blank:
                break;
            case LineKind::Section: {
                const auto [it, added] =
                    data.index_.try_emplace(runtime::LCase(info.name), data.sections_.size());
                if (added) {
                    data.sections_.emplace_back();
                    data.names_.emplace_back(info.name);
                    current = it->second;
                } else {
                    current = kNone;
                }
                break;
            }
            case LineKind::Entry:
                if (current != kNone) {
                    Section& section = data.sections_[current];
                    section.lines.push_back(EntryLine(info));
                    section.values.try_emplace(runtime::LCase(info.name), Unquote(info.value));
                }
                break;
            case LineKind::Comment:
            case LineKind::Other:
                if (current != kNone) data.sections_[current].lines.emplace_back(info.text);
                break;
        }
    }
    return data;
}

const ProfileData::Section* ProfileData::FindSection(std::string_view name) const {
    // Names in the file are read trimmed, so a name asked for is trimmed too: a table name
    // that ends in a blank must find the entry written under it.
    const auto it = index_.find(runtime::LCase(TrimBlanks(name)));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

const std::string* ProfileData::Find(std::string_view section, std::string_view key) const {
    const Section* found = FindSection(section);
    if (!found) return nullptr;
    const auto it = found->values.find(runtime::LCase(TrimBlanks(key)));
    return it == found->values.end() ? nullptr : &it->second;
}

const std::vector<std::string>* ProfileData::Lines(std::string_view section) const {
    const Section* found = FindSection(section);
    return found ? &found->lines : nullptr;
}

}  // namespace profile
