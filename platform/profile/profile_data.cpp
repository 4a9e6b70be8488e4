/*
 * Parses a profile file into one kept text buffer plus tables of sections and entries that refer
 * to pieces of that text. Two open-addressing hash indexes of positions find a section by name,
 * and an entry by its section and key, without regard to case. Parse settles the encoding and
 * calls ParseText, which fills both tables and indexes in one pass. Find and Lines then answer
 * from the tables.
 */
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
    // Section plus one keeps section 0 from leaving the key hash unchanged. Equal keys of
    // different sections thus probe from different slots, and SameEntry's range check still tells
    // them apart on a collision.
    return key_hash ^ ((section + 1) * 0x9E3779B9u);
}

// The line at start, without its end ("\n" or "\r\n"); start moves past it.
std::string_view NextLine(std::string_view text, size_t& start) {
    const size_t newline = text.find('\n', start);
    const size_t stop = newline == std::string_view::npos ? text.size() : newline;
    std::string_view line = text.substr(start, stop - start);
    // Only a "\r" right before the "\n" (or at the text's end) is dropped. On the last line start
    // ends one past the text: for "a\nb" the calls give "a" (start 2) then "b" (start 4 > 3),
    // which ends the callers' loops.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = stop + 1;
    return line;
}

}  // namespace

void ProfileData::Index::Reserve(size_t count) {
    // Power of two, at least 64 and at least twice count: 100 lines give 256 slots. It never
    // shrinks, and assigning clears it, so it must come before any add.
    size_t size = 64;
    while (size < count * 2) size *= 2;
    if (size > slots_.size()) slots_.assign(size, 0);
}

template <typename Same>
std::optional<uint32_t> ProfileData::Index::Find(uint32_t hash, Same&& same) const {
    // Slots hold position + 1, so 0 marks an empty slot that ends a probe. An empty table has
    // nothing added.
    if (slots_.empty()) return std::nullopt;
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint32_t slot = slots_[at];
        if (slot == 0) return std::nullopt;
        if (same(slot - 1)) return slot - 1;
    }
}

template <typename HashOf>
void ProfileData::Index::Grow(HashOf&& hash_of) {
    // Slots keep only positions, so hash_of reads each stored hash back from the caller's vector
    // to re-place it in the doubled table.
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

template <typename Same, typename HashOf>
std::optional<uint32_t> ProfileData::Index::FindOrAdd(uint32_t hash, uint32_t position,
                                                      Same&& same, HashOf&& hash_of) {
    // At most half full, so that a look-up ends after a few slots.
    if ((count_ + 1) * 2 > slots_.size()) Grow(hash_of);
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint32_t slot = slots_[at];
        if (slot == 0) {
            slots_[at] = position + 1;
            ++count_;
            return std::nullopt;
        }
        // A found position means a duplicate that the caller skips. Nullopt means position was
        // added and the caller must push it next.
        if (same(slot - 1)) return slot - 1;
    }
}

ProfileData ProfileData::Parse(std::string_view bytes) {
    return Parse(std::string(bytes));
}

ProfileData ProfileData::Parse(std::string&& bytes) {
    ProfileData data;
    // The encoding is decided for the whole file, as a reader decides it.
    const std::string_view content = runtime::StripUtf8Bom(bytes);
    // Valid text keeps its bytes, so its lines begin after the BOM. Decoded text was made from the
    // content without the BOM and begins at 0.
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

auto ProfileData::SameEntry(uint32_t section, std::string_view key, uint32_t hash) const {
    // This holds a reference into sections_, so it must not be used across a push_back to
    // sections_. An entry counts only within its section's range of positions.
    return [this, &in = sections_[section], key, hash](uint32_t at) {
        return entries_[at].hash == hash && at >= in.first_entry && at < in.end_entry &&
               runtime::SameText(View(entries_[at].key), key);
    };
}

auto ProfileData::SameSection(std::string_view name, uint32_t hash) const {
    return [this, name, hash](uint32_t at) {
        return sections_[at].hash == hash && runtime::SameText(View(sections_[at].name), name);
    };
}

void ProfileData::ParseText(size_t start) {
    const std::string_view text = text_;
    const std::string_view rest = text.substr(start);
    // Each line holds at most one entry, so entries_ never reallocates and entry_index_ never
    // grows during the pass.
    const auto line_count = static_cast<size_t>(std::count(rest.begin(), rest.end(), '\n')) + 1;
    entries_.reserve(line_count);
    entry_index_.Reserve(line_count);

    constexpr uint32_t kNone = static_cast<uint32_t>(-1);
    uint32_t current = kNone;  // none: before the first section or inside a repeated one
    const auto section_hash = [this](uint32_t at) { return sections_[at].hash; };
    const auto entry_hash = [this](uint32_t at) { return entries_[at].hash; };
    while (start < text.size()) {
        const auto line_begin = static_cast<uint32_t>(start);
        const LineInfo info = ClassifyLine(NextLine(text, start));
        if (info.kind == LineKind::Section) {
            // A section's body ends at the next header, even a repeated one whose own lines are
            // then skipped.
            if (current != kNone) sections_[current].body_end = line_begin;
            const uint32_t hash = HashOf(info.name);
            const auto at = static_cast<uint32_t>(sections_.size());
            if (section_index_.FindOrAdd(hash, at, SameSection(info.name, hash), section_hash)) {
                current = kNone;
                continue;
            }
            current = at;
            // After a last header without a line end start is one past the text: for "[a]" start
            // is 4, so body is 3 and the body is empty.
            const auto body = static_cast<uint32_t>(std::min(start, text.size()));
            const auto entry = static_cast<uint32_t>(entries_.size());
            // body_end stays at the text's end unless a later header closes it. end_entry grows
            // with each new entry, and the entries of one section stay contiguous because they are
            // appended only while it is current.
            sections_.push_back({hash, PieceOf(info.name), body,
                                 static_cast<uint32_t>(text.size()), entry, entry});
            names_.emplace_back(info.name);
        } else if (info.kind == LineKind::Entry && current != kNone) {
            // The first of two equal keys counts; the table has a slot for every line.
            const uint32_t hash = EntryHash(current, HashOf(info.name));
            const auto at = static_cast<uint32_t>(entries_.size());
            if (entry_index_.FindOrAdd(hash, at, SameEntry(current, info.name, hash), entry_hash)) {
                continue;
            }
            // One pair of quotes is dropped here; Lines rereads the text and keeps them.
            entries_.push_back({hash, PieceOf(info.name), PieceOf(Unquote(info.value))});
            sections_[current].end_entry = at + 1;
        }
    }
}

std::optional<uint32_t> ProfileData::FindSectionAt(std::string_view name, uint32_t hash) const {
    return section_index_.Find(hash, SameSection(name, hash));
}

std::optional<uint32_t> ProfileData::FindEntryAt(uint32_t section, std::string_view key,
                                                 uint32_t key_hash) const {
    const uint32_t hash = EntryHash(section, key_hash);
    return entry_index_.Find(hash, SameEntry(section, key, hash));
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
    // The section's position is its offset in sections_, the value that entry hashes were mixed
    // with.
    const auto at = FindEntryAt(static_cast<uint32_t>(found - sections_.data()), trimmed,
                                HashOf(trimmed));
    if (!at) return std::nullopt;
    return View(entries_[*at].value);
}

std::optional<std::vector<std::string>> ProfileData::Lines(std::string_view section) const {
    const Section* found = FindSection(section);
    if (!found) return std::nullopt;
    const std::string_view body =
        std::string_view(text_).substr(found->body_begin, found->body_end - found->body_begin);
    std::vector<std::string> lines;
    for (size_t start = 0; start < body.size();) {
        const LineInfo info = ClassifyLine(NextLine(body, start));
        if (info.kind == LineKind::Blank) continue;
        if (info.kind != LineKind::Entry) {
            lines.emplace_back(info.text);
            continue;
        }
        // Key and value trimmed, joined by "=", the value as written (quotes kept).
        std::string& entry = lines.emplace_back();
        entry.reserve(info.name.size() + 1 + info.value.size());
        entry.append(info.name).append(1, '=').append(info.value);
    }
    return lines;
}

}  // namespace profile
