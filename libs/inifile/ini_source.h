#pragma once

#include <memory>
#include <string>
#include <vector>

// Where a reader's entries come from: the private-profile functions on the named file, or an INI
// text held in memory (a descrambled file). Both answer with the same matching rules.
class IniSource {
public:
    virtual ~IniSource() = default;
    // The value of key in section, "" when there is none.
    virtual std::string GetString(const std::string& file, const std::string& section,
                                  const std::string& key) const = 0;
    // The section's lines as key=value, in file order, comment lines included.
    virtual std::vector<std::string> GetSection(const std::string& file,
                                                const std::string& section) const = 0;
    virtual std::vector<std::string> GetSectionNames(const std::string& file) const = 0;
    virtual bool WriteString(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& data) const = 0;
    // The next read of the file looks at the file itself, even if it was read only just now;
    // a source that holds no file has nothing to look at again.
    virtual void Recheck(const std::string& /*file*/) const {}
};

// The private-profile functions.
std::shared_ptr<const IniSource> ProfileSource();
// An INI text held in memory; the file name is ignored and writes fail.
std::shared_ptr<const IniSource> TextSource(const std::string& text);
