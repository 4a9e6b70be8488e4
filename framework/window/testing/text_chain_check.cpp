#include "framework/window/testing/text_chain_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace text_checks {

namespace {

constexpr int32_t kFirstId = 1000;
constexpr int32_t kLastId = 1999;
constexpr int32_t kGermanOffset = 1000;

// The error manager's support header: no program holds it, so that the error protocol shows the
// error manager's own advice instead.
constexpr int32_t kSupportHeader = 1700;

bool IsSourceFile(const std::filesystem::path& path) {
    const auto extension = path.extension();
    return extension == ".cpp" || extension == ".h";
}

bool InTestFolder(const std::filesystem::path& path, const std::filesystem::path& root) {
    for (const auto& part : std::filesystem::relative(path, root)) {
        if (part == "tests" || part == "testing") return true;
    }
    return false;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text without its line comments (a "//" inside a string literal stays), so that ids
// named in comments do not count. Line breaks stay, so that positions keep their line.
std::string WithoutComments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool in_string = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (in_string) {
            if (c == '\\' && at + 1 < text.size()) {
                out += c;
                out += text[++at];
                continue;
            }
            if (c == '"' || c == '\n') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            while (at < text.size() && text[at] != '\n') ++at;
            if (at < text.size()) out += '\n';
            continue;
        }
        out += c;
    }
    return out;
}

// The patterns of the forms the code writes a text id in; each id is a numbered group.
const std::vector<std::regex>& Patterns() {
    static const std::vector<std::regex> patterns{
        std::regex(R"(constexpr\s+int16_t\s+\w+\s*=\s*(\d+)\s*;)"),
        std::regex(R"(gLoadResString\(\s*(\d+))"),
        std::regex(R"re("(\d{4})(?:/(\d{4}))?")re"),
        std::regex(R"re(\{\s*"[^"]*"\s*,\s*"[^"]*"\s*,\s*(\d+)\s*,\s*\d+\s*\})re"),
    };
    return patterns;
}

const std::regex& PageButtons() {
    static const std::regex pattern(R"(PageButtons\(\s*\{([^}]*)\})");
    return pattern;
}

void Note(std::map<int32_t, std::string>& ids, const std::string& number, const std::string& where) {
    if (number.empty()) return;
    const int32_t id = std::stoi(number);
    if (id < kFirstId || id > kLastId || id == kSupportHeader) return;
    ids.emplace(id, where);
}

void Scan(const std::filesystem::path& file, std::map<int32_t, std::string>& ids) {
    const std::string text = WithoutComments(ReadFile(file));
    auto where = [&](std::ptrdiff_t position) {
        const auto line = 1 + std::count(text.begin(), text.begin() + position, '\n');
        return file.filename().string() + ":" + std::to_string(line);
    };
    for (const auto& pattern : Patterns()) {
        for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end; ++match) {
            for (std::size_t group = 1; group < match->size(); ++group) {
                Note(ids, (*match)[group].str(), where(match->position()));
            }
        }
    }
    static const std::regex number(R"(\d+)");
    for (std::sregex_iterator match(text.begin(), text.end(), PageButtons()), end; match != end; ++match) {
        const std::string list = (*match)[1].str();
        for (std::sregex_iterator item(list.begin(), list.end(), number); item != end; ++item) {
            Note(ids, item->str(), where(match->position()));
        }
    }
}

bool Holds(const std::vector<const forms::StringTable*>& chain, int32_t id) {
    return std::any_of(chain.begin(), chain.end(),
                       [id](const forms::StringTable* table) { return table && table->Find(id); });
}

std::filesystem::path SourceRoot() { return TORVA_SOURCE_ROOT; }

}  // namespace

std::map<int32_t, std::string> LoadedTextIds(const std::vector<std::filesystem::path>& folders) {
    std::map<int32_t, std::string> ids;
    for (const auto& folder : folders) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file() && IsSourceFile(entry.path()) && !InTestFolder(entry.path(), folder)) {
                files.push_back(entry.path());
            }
        }
        // In name order, so that the place named for an id does not depend on the file system.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) Scan(file, ids);
    }
    return ids;
}

std::vector<std::filesystem::path> FrameworkSourceFolders() {
    const auto framework = SourceRoot() / "framework";
    return {framework / "host", framework / "params", framework / "window"};
}

std::filesystem::path PlugInSourceFolder(const std::string& name) { return SourceRoot() / "plugins" / name; }

std::vector<MissingText> MissingTexts(const std::vector<const forms::StringTable*>& chain,
                                      const std::vector<std::filesystem::path>& folders) {
    std::vector<MissingText> missing;
    for (const auto& [id, where] : LoadedTextIds(folders)) {
        for (const int32_t asked : {id, id + kGermanOffset}) {
            if (!Holds(chain, asked)) missing.push_back({asked, where});
        }
    }
    return missing;
}

void ExpectChainHoldsLoadedTexts(const std::vector<const forms::StringTable*>& chain, const std::string& name) {
    auto folders = FrameworkSourceFolders();
    folders.push_back(PlugInSourceFolder(name));
    ASSERT_FALSE(LoadedTextIds(folders).empty()) << "no text ids found in the sources under " << SourceRoot();
    for (const auto& text : MissingTexts(chain, folders)) {
        ADD_FAILURE() << "text " << text.Id << " (loaded at " << text.Source << ") is missing from the chain of "
                      << name;
    }
}

}  // namespace text_checks
