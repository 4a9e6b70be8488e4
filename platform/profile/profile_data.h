#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

// The parsed content of one INI file, as the reading functions answer from it. Of two sections
// with the same name (letter case aside) only the first counts; within it, the first of two
// equal keys. Lines before the first section belong to none and are not seen.
//
// The text is kept once, as UTF-8, and everything parsed points into it: a parse makes a few
// allocations for the whole file rather than several for each line.
class ProfileData {
  public:
    static ProfileData Parse(std::string_view bytes);
    // The same, keeping bytes as the text when they are UTF-8 already, without a copy.
    static ProfileData Parse(std::string&& bytes);

    // The entry's value without blanks around it and one pair of enclosing quotes; nothing
    // when there is no such entry. Valid as long as this object.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

    // The section's non-blank lines in file order: an entry as "key=value" (the value as
    // written), any other line without blanks around it. Nothing when there is no such section.
    std::optional<std::vector<std::string>> Lines(std::string_view section) const;

    // Each section name once, as first written, in file order.
    const std::vector<std::string>& SectionNames() const { return names_; }

  private:
    // A piece of text_, kept as offsets so that the object can move with its text.
    struct Piece {
        uint32_t begin = 0, size = 0;
    };
    struct Section {
        uint32_t hash = 0;
        Piece name;
        // Its lines (read again, for the rare request for all of them, rather than kept) and
        // its entries, which follow one another in entries_.
        uint32_t body_begin = 0, body_end = 0;
        uint32_t first_entry = 0, end_entry = 0;
    };
    struct Entry {
        uint32_t hash = 0;
        Piece key, value;  // the value unquoted
    };

    // An open-addressing table of positions in sections_ or entries_, by their hash: one
    // allocation for all of them rather than one for each.
    class Index {
      public:
        void Reserve(size_t count);
        // The position of the item of that hash for which same(position) holds; none when
        // there is none.
        template <typename Same>
        std::optional<uint32_t> Find(uint32_t hash, Same&& same) const;
        // The position of the item for which same(position) holds, as Find; when there is
        // none, position is added in the empty slot the search ended at (one search, not two).
        // hash_of(position) gives the hash of any item, for when the table must grow.
        template <typename Same, typename HashOf>
        std::optional<uint32_t> FindOrAdd(uint32_t hash, uint32_t position, Same&& same,
                                          HashOf&& hash_of);

      private:
        template <typename HashOf>
        void Grow(HashOf&& hash_of);

        size_t count_ = 0;
        std::vector<uint32_t> slots_;  // position + 1; 0 for an empty slot
    };

    // Parses text_ from offset start on.
    void ParseText(size_t start);
    std::string_view View(Piece piece) const { return {text_.data() + piece.begin, piece.size}; }
    Piece PieceOf(std::string_view part) const {
        return {static_cast<uint32_t>(part.data() - text_.data()),
                static_cast<uint32_t>(part.size())};
    }
    const Section* FindSection(std::string_view name) const;
    // Whether the section at a position is the one of that name (hash: its hash).
    auto SameSection(std::string_view name, uint32_t hash) const;
    std::optional<uint32_t> FindSectionAt(std::string_view name, uint32_t hash) const;
    // Whether the entry at a position is key's in section (hash: the entry hash).
    auto SameEntry(uint32_t section, std::string_view key, uint32_t hash) const;
    std::optional<uint32_t> FindEntryAt(uint32_t section, std::string_view key,
                                        uint32_t key_hash) const;

    std::string text_;  // the file's text as UTF-8
    std::vector<Section> sections_;
    std::vector<Entry> entries_;
    Index section_index_, entry_index_;
    std::vector<std::string> names_;
};

}  // namespace profile
