#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace profile {

// The parsed content of one INI file, as the reading functions answer from it. Of two sections
// with the same name (letter case aside) only the first counts; within it, the first of two
// equal keys. Lines before the first section belong to none and are not seen.
class ProfileData {
  public:
    static ProfileData Parse(std::string_view bytes);

    // The entry's value without blanks around it and one pair of enclosing quotes; null when
    // there is no such entry.
    const std::string* Find(std::string_view section, std::string_view key) const;

    // The section's non-blank lines in file order; null when there is no such section.
    const std::vector<std::string>* Lines(std::string_view section) const;

    // Each section name once, as first written, in file order.
    const std::vector<std::string>& SectionNames() const { return names_; }

  private:
    struct Section {
        std::vector<std::string> lines;
        std::unordered_map<std::string, std::string> values;  // by folded key
    };

    const Section* FindSection(std::string_view name) const;

    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> index_;  // folded name -> position in sections_
    std::vector<std::string> names_;
};

}  // namespace profile
