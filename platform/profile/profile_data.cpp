#include "platform/profile/profile_data.h"

#include <algorithm>
#include <cstddef>

#include "platform/profile/line.h"
#include "platform/runtime/case_hash.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/text_encoding.h"

namespace profile {
namespace {

// Offsets into the text are four bytes: of a larger file only this much is read.
constexpr size_t kMaxText = static_cast<uint32_t>(-1) - 1;

uint32_t HashOf(std::string_view text) {
    return static_cast<uint32_t>(runtime::CaseFoldedHash(text));
}

// An entry's hash mixes in its section, so that one table serves the keys of every section.
uint32_t EntryHash(uint32_t section, uint32_t key_hash) {
    return key_hash ^ ((section + 1) * 0x9E3779B9u);
}

}  // namespace

void ProfileData::Index::Reserve(size_t count) {
    size_t size = 64;
    while (size < count * 2) size *= 2;
    if (size > slots_.size()) slots_.assign(size, 0);
}

template <typename Same>
std::optional<uint32_t> ProfileData::Index::Find(uint32_t hash, Same&& same) const {
    if (slots_.empty()) return std::nullopt;
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint32_t slot = slots_[at];
        if (slot == 0) return std::nullopt;
        if (same(slot - 1)) return slot - 1;
    }
}

template <typename HashOf>
void ProfileData::Index::Add(uint32_t hash, uint32_t position, HashOf&& hash_of) {
    // At most half full, so that a look-up ends after a few slots.
    if ((count_ + 1) * 2 > slots_.size()) {
        std::vector<uint32_t> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, 0);
        const size_t mask = slots_.size() - 1;
        for (const uint32_t slot : old) {
            if (slot == 0) continue;
            size_t at = hash_of(slot - 1) & mask;
            while (slots_[at] != 0) at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }
    const size_t mask = slots_.size() - 1;
    size_t at = hash & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = position + 1;
    ++count_;
}

ProfileData ProfileData::Parse(std::string_view bytes) {
    return Parse(std::string(bytes));
}

ProfileData ProfileData::Parse(std::string&& bytes) {
    ProfileData data;
    // The encoding is decided for the whole file, as a reader decides it.
    const std::string_view content = runtime::StripUtf8Bom(bytes);
    size_t start = bytes.size() - content.size();
    if (runtime::IsValidUtf8(content)) {
        data.text_ = std::move(bytes);
    } else {
        data.text_ = runtime::DecodeWindows1252(content);
        start = 0;
    }
    if (data.text_.size() > kMaxText) data.text_.resize(kMaxText);
    data.ParseText(start);
    return data;
}

void ProfileData::ParseText(size_t start) {
    const std::string_view text = text_;
    const std::string_view rest = text.substr(start);
    const auto line_count = static_cast<size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1;
    lines_.reserve(line_count);
    entries_.reserve(line_count);
    entry_index_.Reserve(line_count);

    constexpr uint32_t kNone = static_cast<uint32_t>(-1);
    uint32_t current = kNone;  // none: before the first section or inside a repeated one
    const auto section_hash = [this](uint32_t at) { return sections_[at].hash; };
    const auto entry_hash = [this](uint32_t at) { return entries_[at].hash; };
    while (start < text.size()) {
        const size_t newline = text.find('\n', start);
        const size_t stop = newline == std::string_view::npos ? text.size() : newline;
        std::string_view body = text.substr(start, stop - start);
        if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
        start = stop + 1;

        const LineInfo info = ClassifyLine(body);
        switch (info.kind) {
            case LineKind::Blank:
                break;
            case LineKind::Section: {
                const uint32_t hash = HashOf(info.name);
                if (FindSectionAt(info.name, hash)) {
                    current = kNone;
                    break;
                }
                current = static_cast<uint32_t>(sections_.size());
                const auto first = static_cast<uint32_t>(lines_.size());
                sections_.push_back({hash, PieceOf(info.name), first, first});
                section_index_.Add(hash, current, section_hash);
                names_.emplace_back(info.name);
                break;
            }
            case LineKind::Entry:
                if (current == kNone) break;
                lines_.push_back({PieceOf(info.name), PieceOf(info.value)});
                sections_[current].end_line = static_cast<uint32_t>(lines_.size());
                if (const uint32_t key_hash = HashOf(info.name);
                    !FindEntryAt(current, info.name, key_hash)) {
                    const uint32_t hash = EntryHash(current, key_hash);
                    const auto at = static_cast<uint32_t>(entries_.size());
                    entries_.push_back(
                        {hash, current, PieceOf(info.name), PieceOf(Unquote(info.value))});
                    entry_index_.Add(hash, at, entry_hash);
                }
                break;
            case LineKind::Comment:
            case LineKind::Other:
                if (current == kNone) break;
                lines_.push_back({PieceOf(info.text)});
                sections_[current].end_line = static_cast<uint32_t>(lines_.size());
                break;
        }
    }
}

std::optional<uint32_t> ProfileData::FindSectionAt(std::string_view name, uint32_t hash) const {
    return section_index_.Find(hash, [&](uint32_t at) {
        return sections_[at].hash == hash && runtime::SameText(View(sections_[at].name), name);
    });
}

std::optional<uint32_t> ProfileData::FindEntryAt(uint32_t section, std::string_view key,
                                                 uint32_t key_hash) const {
    const uint32_t hash = EntryHash(section, key_hash);
    return entry_index_.Find(hash, [&](uint32_t at) {
        const Entry& entry = entries_[at];
        return entry.hash == hash && entry.section == section &&
               runtime::SameText(View(entry.key), key);
    });
}

const ProfileData::Section* ProfileData::FindSection(std::string_view name) const {
    // Names in the file are read trimmed, so a name asked for is trimmed too: a table name
    // that ends in a blank must find the entry written under it.
    const std::string_view trimmed = TrimBlanks(name);
    const auto at = FindSectionAt(trimmed, HashOf(trimmed));
    return at ? &sections_[*at] : nullptr;
}

std::optional<std::string_view> ProfileData::Find(std::string_view section,
                                                  std::string_view key) const {
    const Section* found = FindSection(section);
    if (!found) return std::nullopt;
    const std::string_view trimmed = TrimBlanks(key);
    const auto at = FindEntryAt(static_cast<uint32_t>(found - sections_.data()), trimmed,
                                HashOf(trimmed));
    if (!at) return std::nullopt;
    return View(entries_[*at].value);
}

std::optional<std::vector<std::string>> ProfileData::Lines(std::string_view section) const {
    const Section* found = FindSection(section);
    if (!found) return std::nullopt;
    std::vector<std::string> lines;
    lines.reserve(found->end_line - found->first_line);
    for (uint32_t at = found->first_line; at < found->end_line; ++at) {
        const Line& line = lines_[at];
        if (line.value.begin == kNoValue) {
            lines.emplace_back(View(line.text));
            continue;
        }
        // Key and value trimmed, joined by "=", the value as written (quotes kept).
        std::string& entry = lines.emplace_back();
        entry.reserve(line.text.size + 1 + line.value.size);
        entry.append(View(line.text)).append(1, '=').append(View(line.value));
    }
    return lines;
}

}  // namespace profile
