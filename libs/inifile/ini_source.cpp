/*
 * Provides the two IniSource implementations behind the factories. The profile-backed one forwards
 * every call to the platform's private-profile functions. An empty file name yields empty answers
 * and failed writes instead of reaching the platform. The text-backed one parses its INI text once
 * into ProfileData and answers all reads from that, ignoring the file name.
 */
#include "libs/inifile/ini_source.h"

#include "platform/profile/profile.h"
#include "platform/profile/profile_data.h"

namespace {

// A reader without a file name reads nothing and writes nothing, like a missing file.
class ProfileFileSource final : public IniSource {
public:
    std::string GetString(const std::string& file, const std::string& section,
                          const std::string& key) const override {
        if (file.empty()) return {};
        // The default of "" makes an absent key and an empty value look the same.
        return profile::GetString(file, section, key, "");
    }
    std::vector<std::string> GetSection(const std::string& file,
                                        const std::string& section) const override {
        if (file.empty()) return {};
        return profile::GetSection(file, section);
    }
    std::vector<std::string> GetSectionNames(const std::string& file) const override {
        if (file.empty()) return {};
        return profile::GetSectionNames(file);
    }
    bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& data) const override {
        // Writing to no file reports failure instead of creating one.
        if (file.empty()) return false;
        return profile::WriteString(file, section, key, data);
    }
    void Recheck(const std::string& file) const override {
        // Without a file name there is nothing to recheck, so the call does nothing.
        if (!file.empty()) profile::Recheck(file);
    }
};

// Answers from a text parsed once, by the same rules as the private-profile functions.
class ParsedTextSource final : public IniSource {
public:
    // Parsing happens once, here; the text is not kept, only the parsed data.
    explicit ParsedTextSource(const std::string& text) : data_(profile::ProfileData::Parse(text)) {}

    std::string GetString(const std::string&, const std::string& section,
                          const std::string& key) const override {
        const std::optional<std::string_view> value = data_.Find(section, key);
        // A key that is not found reads as "", the same as in the profile source.
        return value ? std::string(*value) : std::string();
    }
    std::vector<std::string> GetSection(const std::string&,
                                        const std::string& section) const override {
        // A section that is not present reads as an empty list.
        return data_.Lines(section).value_or(std::vector<std::string>());
    }
    std::vector<std::string> GetSectionNames(const std::string&) const override {
        return data_.SectionNames();
    }
    bool WriteString(const std::string&, const std::string&, const std::string&,
                     const std::string&) const override {
        // The parsed text is read-only, so every write fails. Recheck is left to the base class,
        // which does nothing.
        return false;
    }

private:
    profile::ProfileData data_;
};

}  // namespace

std::shared_ptr<const IniSource> TextSource(const std::string& text) {
    // Each call parses its text anew and returns an independent source.
    return std::make_shared<const ParsedTextSource>(text);
}

std::shared_ptr<const IniSource> ProfileSource() {
    // A single shared instance is made on first use, and its initialisation is thread-safe as a
    // function-local static; it holds no state.
    static const auto source = std::make_shared<const ProfileFileSource>();
    return source;
}
