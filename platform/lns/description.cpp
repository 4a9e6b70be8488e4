/*
 * Turns a line-based text description of a network into a NetworkDescription, and then into rows
 * of a network database. ParseDescription decodes the text and cuts each line into words and
 * key=value options with Tokenize. It reads them through Reader and checks names, references and
 * byte lengths against Declared as it goes, so channels, subsystems and templates must come before
 * the devices that use them, and devices before their value lines; any problem raises
 * DescriptionError carrying the line number. CreateNetwork hands the result to Build while the
 * server makes the database, and Builder inserts each template's properties and variables once for
 * the template and again for every device made from it. Value lines then overwrite the device
 * rows' bytes, and InsertTemplate reuses Builder to add a single template to an existing database.
 */
#include "platform/lns/description.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/lns/errors.h"
#include "platform/lns/network.h"
#include "platform/lns/network_db.h"
#include "platform/lns/object_server.h"
#include "platform/lns/text.h"
#include "platform/lns/typed_format.h"
#include "platform/lns/value_format.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/text_split.h"

namespace lns {

DescriptionError::DescriptionError(int line_number, const std::string& why)
    : std::runtime_error("line " + std::to_string(line_number) + ": " + why),
      line(line_number),
      reason(why) {}

namespace {

// One line cut into its words; "key=value" words become options.
struct Line {
    // Counted from 1, as ParseDescription numbers the lines it reads.
    int number = 0;
    // The plain words in the order written; the first is the keyword.
    std::vector<std::string> words;
    // Key and value pairs in the order written; a key may repeat here, and Reader decides whether
    // that is allowed.
    std::vector<std::pair<std::string, std::string>> options;
};

// Marked noreturn so that readers such as Flag and Format may end on it without a return
// statement.
[[noreturn]] void Bad(int line, const std::string& why) { throw DescriptionError(line, why); }

// Words are separated by blanks or tabs; a word may be quoted with "..." (\" and \\ inside).
Line Tokenize(std::string_view text, int number) {
    Line line;
    line.number = number;
    // Scans once. Blanks, tabs and CRs between words are skipped, and a # at the start of a word
    // ends the line, while a # inside a word stays part of it, so a#b is one word.
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
            ++i;
            continue;
        }
        if (text[i] == '#') break;
        std::string word;
        // Set once any quoted part is read, so an = after it no longer marks an option: "x"=y
        // becomes the plain word x=y.
        bool quoted_value = false;
        // The position in the word of the first unquoted =, if there is one.
        std::optional<size_t> equals;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
            // A quoted part may sit anywhere in a word and joins it without its quotes, so ab"c
            // d"e gives the single word abc de; inside, a backslash takes the next character as it
            // is.
            if (text[i] == '"') {
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    char c = text[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    if (c == '\\' && i < text.size()) c = text[i++];
                    word += c;
                }
                // A quote left open at the end of the line is an error, even when the last
                // character is a backslash.
                if (!closed) Bad(number, "a quoted text is not closed");
                quoted_value = true;
                continue;
            }
            // An = inside quotes never reaches here, so name="a=b c" splits at the first = into
            // the option name with the value a=b c.
            if (text[i] == '=' && !equals && !quoted_value) equals = word.size();
            word += text[i++];
        }
        // A word that starts with = has no key, so it stays a plain word.
        if (equals && *equals > 0) {
            line.options.emplace_back(word.substr(0, *equals), word.substr(*equals + 1));
        } else {
            // All plain words must come before the first option, so device d1 template=t extra
            // fails on extra.
            if (!line.options.empty()) Bad(number, "\"" + word + "\" follows the options");
            line.words.push_back(word);
        }
    }
    return line;
}

// Reads one tokenized line for a keyword's handler and turns every bad word or option into a
// DescriptionError for that line. It holds a reference to the Line, so it must not outlive it.
class Reader {
public:
    explicit Reader(const Line& line) : line_(line) {}

    int Number() const { return line_.number; }

    // The word at a position (0 is the keyword).
    const std::string& Word(size_t at, const char* what) const {
        // A line with fewer words than its keyword needs fails here, when the missing word is
        // asked for; an empty quoted word "" is refused as well.
        if (at >= line_.words.size()) Bad(line_.number, std::string("missing ") + what);
        if (line_.words[at].empty()) Bad(line_.number, std::string("empty ") + what);
        return line_.words[at];
    }

    // Only the upper bound is checked, and count includes the keyword, so ExpectWords(2) allows
    // the keyword and one name.
    void ExpectWords(size_t count) const {
        if (line_.words.size() > count) {
            Bad(line_.number, "unexpected \"" + line_.words[count] + "\"");
        }
    }

    // Checks that every option is one the keyword knows.
    void Allow(std::initializer_list<std::string_view> keys) const {
        // An empty key list, as channel, subsystem and value pass, rejects every option.
        for (const auto& [key, value] : line_.options) {
            bool known = false;
            for (auto k : keys) known = known || k == key;
            if (!known) Bad(line_.number, "unknown option \"" + key + "\"");
        }
    }

    // For options that may appear once: a second occurrence is an error even when both give the
    // same value, and absence yields nullopt.
    std::optional<std::string> Text(std::string_view key) const {
        std::optional<std::string> found;
        for (const auto& [k, v] : line_.options) {
            if (k != key) continue;
            if (found) Bad(line_.number, "option \"" + k + "\" given twice");
            found = v;
        }
        return found;
    }

    // For options that may repeat, such as subsystem= and field=; the values come back in the
    // order written.
    std::vector<std::string> All(std::string_view key) const {
        std::vector<std::string> out;
        for (const auto& [k, v] : line_.options) {
            if (k == key) out.push_back(v);
        }
        return out;
    }

    // The fallback is returned unchecked, so a fallback outside min to max, such as -1 for size=,
    // tells the caller that the option was absent.
    int64_t Int(std::string_view key, int64_t fallback, int64_t min, int64_t max) const {
        auto text = Text(key);
        if (!text) return fallback;
        return Number(*text, key, min, max);
    }

    // The whole text must be digits that from_chars accepts, so 12x, +5, a leading blank and an
    // empty text are all refused. Example: Number("300", "byte", 0, 255) fails with byte 300 lies
    // outside 0 to 255.
    int64_t Number(const std::string& text, std::string_view what, int64_t min, int64_t max) const {
        int64_t n = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            Bad(line_.number, std::string(what) + " \"" + text + "\" is not a whole number");
        }
        if (n < min || n > max) {
            Bad(line_.number, std::string(what) + " " + text + " lies outside " +
                                  std::to_string(min) + " to " + std::to_string(max));
        }
        return n;
    }

    // Only the exact words yes and no are accepted; Yes or 1 fail.
    bool Flag(std::string_view key, bool fallback) const {
        auto text = Text(key);
        if (!text) return fallback;
        if (*text == "yes") return true;
        if (*text == "no") return false;
        Bad(line_.number, "option \"" + std::string(key) + "\" must be yes or no");
    }

    // The name stored is the one FormatName gives for the parsed format, not the text as written.
    // Any exception from parsing becomes a DescriptionError for the line, while the fallback is
    // returned unparsed.
    std::string Format(std::string_view key, std::string_view fallback = "UNSIGNED") const {
        auto text = Text(key);
        if (!text) return std::string(fallback);
        try {
            return std::string(FormatName(ParseFormat(*text)));
        } catch (const std::exception&) {
            Bad(line_.number, "unknown value format \"" + *text + "\"");
        }
    }

    // Bytes written as decimal numbers 0-255 separated by commas; exactly `length` of them
    // (zeros when the option is absent).
    std::vector<uint8_t> Bytes(const std::string& text, size_t length) const {
        std::vector<uint8_t> bytes;
        if (!text.empty()) {
            // Example: the text 1,2,255 with length 3 gives the bytes 1, 2 and 255, while 256
            // fails as a byte out of range.
            for (const auto piece : runtime::SplitText(text, ",")) {
                bytes.push_back(static_cast<uint8_t>(Number(std::string(piece), "byte", 0, 255)));
            }
        }
        // An empty text gives no bytes, so it passes only when length is 0.
        if (bytes.size() != length) {
            Bad(line_.number, "the value has " + ByteCount(bytes.size()) + " where " +
                                  std::to_string(length) + " are needed");
        }
        return bytes;
    }

    // value= is optional; without it the property or variable starts as length zero bytes.
    std::vector<uint8_t> ValueOption(size_t length) const {
        auto text = Text("value");
        if (!text) return std::vector<uint8_t>(length, 0);
        return Bytes(*text, length);
    }

private:
    const Line& line_;
};

// Both letter cases pass. The domain check passes the text's own size, so only the digits are
// tested there, while program= and neuron= need exactly 16 and 12 of them.
bool IsHex(std::string_view text, size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// Reads the options shared by device-cp, cp and nv-cp lines: the second word is the name, and
// size= is required.
CpDesc ReadCp(const Reader& r) {
    r.Allow({"size", "dim", "scope", "type", "format", "value"});
    r.ExpectWords(2);
    CpDesc cp;
    cp.name = r.Word(1, "property name");
    // The element size runs from 1 to 255 bytes; -1 stands for a missing size= and is turned into
    // an error on the next line.
    cp.element_length = static_cast<int32_t>(r.Int("size", -1, 1, 255));
    if (cp.element_length < 0) Bad(r.Number(), "a property needs size=");
    // Without dim= a property has one element.
    cp.dimension = static_cast<int32_t>(r.Int("dim", 1, 1, 255));
    cp.scope = static_cast<int32_t>(r.Int("scope", 0, 0, 255));
    cp.type_index = static_cast<int32_t>(r.Int("type", 0, 0, 65535));
    cp.format = r.Format("format");
    // The value is one block of element_length times dimension bytes, so with size=2 and dim=3 a
    // value= must list 6 bytes; the casts keep the product in size_t.
    cp.value = r.ValueOption(static_cast<size_t>(cp.element_length) * static_cast<size_t>(cp.dimension));
    return cp;
}

// Reads device-nv and nv lines. length= is required, with 1 to 31 bytes, and any number of field=
// options may follow.
NvDesc ReadNv(const Reader& r) {
    r.Allow({"type", "length", "changeable", "format", "value", "field"});
    r.ExpectWords(2);
    NvDesc nv;
    nv.name = r.Word(1, "variable name");
    nv.type_id = static_cast<int16_t>(r.Int("type", 0, 0, 32767));
    nv.length = static_cast<int32_t>(r.Int("length", -1, 1, 31));
    if (nv.length < 0) Bad(r.Number(), "a variable needs length=");
    nv.changeable = r.Flag("changeable", false);
    // Without format= the default comes from DefaultVariableFormat for the type number, not
    // UNSIGNED.
    nv.format = r.Format("format", DefaultVariableFormat(nv.type_id));
    nv.value = r.ValueOption(static_cast<size_t>(nv.length));
    // The field names seen so far in this variable; they are compared exactly, so letter case
    // counts.
    std::set<std::string> names;
    for (const auto& text : r.All("field")) {
        // name:offset:length[:signed]
        const auto pieces = runtime::SplitText(text, ":");
        const std::vector<std::string> parts(pieces.begin(), pieces.end());
        // A field needs three or four colon-separated parts and a non-empty name, and a fourth
        // part must read signed.
        if (parts.size() < 3 || parts.size() > 4 || parts[0].empty() ||
            (parts.size() == 4 && parts[3] != "signed")) {
            Bad(r.Number(), "field \"" + text + "\" is not name:offset:length[:signed]");
        }
        FieldDesc field;
        field.name = parts[0];
        // Offset and length are in bytes within the value: with length=4, field a:2:2 fits, while
        // a:3:2 reaches past the fourth byte and fails.
        field.offset = static_cast<int32_t>(r.Number(parts[1], "field offset", 0, 30));
        field.length = static_cast<int32_t>(r.Number(parts[2], "field length", 1, 8));
        field.is_signed = parts.size() == 4;
        if (field.offset + field.length > nv.length) {
            Bad(r.Number(), "field \"" + field.name + "\" lies outside the variable");
        }
        if (!names.insert(field.name).second) Bad(r.Number(), "field \"" + field.name + "\" twice");
        nv.fields.push_back(field);
    }
    return nv;
}

// What the description declared so far, by name without regard to letter case, so that each
// check of a line is one look-up and reading stays linear in the size of the description.
class Declared {
public:
    // False when `scope` already holds the name.
    bool Add(const std::string& scope, std::string_view name) {
        // Key lowercases the name, so Dev and dev collide within one scope.
        return names_.insert(Key(scope, name)).second;
    }
    bool Has(const std::string& scope, std::string_view name) const {
        return names_.count(Key(scope, name)) > 0;
    }

    // Where a template or device is in the description's list.
    std::unordered_map<std::string, size_t> templates, devices;
    // The byte lengths of the properties and variables a value line may name, by
    // template, object ("-" for the device's own) and name.
    std::unordered_map<std::string, size_t> cp_lengths, nv_lengths;

    // The scope and the lowercased name are joined by a NUL byte, which parsing refuses inside
    // lines, so the scope t0/property with the name Pump gives t0/property, NUL, pump.
    static std::string Key(std::string_view scope, std::string_view name) {
        std::string key(scope);
        key += '\0';
        key += LowerAscii(name);
        return key;
    }
    // Nests Key twice: the template, then the object ("-" for the device's own, else its
    // lowercased name), then the name, matching how a value line names its target.
    static std::string TargetKey(std::string_view template_name, std::string_view object,
                                 std::string_view name) {
        return Key(Key(LowerAscii(template_name), object), name);
    }

private:
    std::unordered_set<std::string> names_;
};

// The scope and the kind are joined into one Declared scope, so a property and a variable may
// share a name, and names collide only within one template, object or variable. The item is added
// only after the check, so on a duplicate the list is left unchanged when the error is raised.
template <class T>
void AddUnique(std::vector<T>& list, T item, int line, const char* what, Declared& declared,
               const std::string& scope) {
    if (!declared.Add(scope + what, item.name)) {
        Bad(line, std::string(what) + " \"" + item.name + "\" is declared twice");
    }
    list.push_back(std::move(item));
}

// Returns a pointer into d.templates, good until the next template is added, or nullptr when no
// template has the name; letters are compared without regard to case.
const TemplateDesc* FindTemplate(const NetworkDescription& d, const Declared& declared,
                                 std::string_view name) {
    const auto it = declared.templates.find(LowerAscii(name));
    return it == declared.templates.end() ? nullptr : &d.templates[it->second];
}

}  // namespace

// Reads the whole description in one pass. The current template, object and variable give context
// to the lines below them. Each of these pointers aims into a vector and is replaced whenever that
// vector grows, which keeps it valid. The scope strings name the same places for Declared.
NetworkDescription ParseDescription(std::string_view bytes) {
    // Read like every other text file: UTF-8 (a byte-order mark skipped), else Windows-1252.
    const std::string decoded = runtime::DecodeText(bytes);
    const std::string_view text = decoded;
    NetworkDescription d;
    Declared declared;
    TemplateDesc* current_template = nullptr;
    LmoDesc* current_object = nullptr;
    NvDesc* current_nv = nullptr;
    // Prefixes such as t0/, t0/o1/ and t0/o1/n2/, built from positions, so that declarations in
    // different templates, objects and variables keep separate name spaces.
    std::string template_scope, object_scope, nv_scope;
    int number = 0;
    size_t start = 0;
    // The test uses <= so that text ending in a line break still gets one last, empty line, which
    // then stops the loop.
    while (start <= text.size()) {
        // Lines end in LF, CR LF or a CR alone.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        // Steps past the break: two characters for CR LF and one otherwise. At the end of the text
        // this goes past size, but the loop breaks out before start is used again.
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        ++number;
        // A NUL inside a line is refused before tokenizing, which also keeps it out of every name
        // that Declared joins with a NUL.
        if (raw.find('\0') != std::string_view::npos) Bad(number, "the line holds a NUL character");
        const Line line = Tokenize(raw, number);
        // A blank or comment-only line is skipped, but options without a keyword are not.
        if (line.words.empty()) {
            if (!line.options.empty()) Bad(number, "options without a keyword");
            if (end == text.size()) break;
            continue;
        }
        const Reader r(line);
        const std::string& keyword = line.words[0];
        // network may appear more than once, and each occurrence replaces domain_id and on_net;
        // without onnet= the network is on.
        if (keyword == "network") {
            r.Allow({"domain", "onnet"});
            r.ExpectWords(1);
            d.domain_id = r.Text("domain").value_or("");
            // An absent domain= leaves the domain empty; otherwise any number of hex digits is
            // accepted.
            if (!d.domain_id.empty() && !IsHex(d.domain_id, d.domain_id.size())) {
                Bad(number, "the domain id must be hex digits");
            }
            d.on_net = r.Flag("onnet", true);
        } else if (keyword == "channel") {
            r.Allow({});
            r.ExpectWords(2);
            const auto& name = r.Word(1, "channel name");
            // Channel names are unique without regard to case.
            if (!declared.Add("channel", name)) Bad(number, "channel \"" + name + "\" is declared twice");
            d.channels.push_back(name);
        } else if (keyword == "subsystem") {
            r.Allow({});
            r.ExpectWords(2);
            const auto& path = r.Word(1, "subsystem path");
            // Word has already refused an empty path, so front and back are safe to read. A path
            // like a.b passes, while .a, a. and a..b fail.
            if (path.front() == '.' || path.back() == '.' || path.find("..") != std::string::npos) {
                Bad(number, "subsystem path \"" + path + "\" has an empty part");
            }
            if (declared.Has("subsystem", path)) Bad(number, "subsystem \"" + path + "\" is declared twice");
            const auto dot = path.rfind('.');
            // Each dotted level must be declared on an earlier line: a.b.c needs a.b, which in
            // turn needed a.
            if (dot != std::string::npos && !declared.Has("subsystem", path.substr(0, dot))) {
                Bad(number, "subsystem \"" + path.substr(0, dot) + "\" is not declared before");
            }
            declared.Add("subsystem", path);
            d.subsystems.push_back(path);
        } else if (keyword == "nvtype") {
            r.Allow({"length"});
            r.ExpectWords(2);
            // The type number is the second word, not an option, and a later nvtype line for the
            // same number replaces its length.
            const auto id = static_cast<int16_t>(r.Number(r.Word(1, "type number"), "type number", 0, 32767));
            const auto length = static_cast<int32_t>(r.Int("length", -1, 1, 31));
            if (length < 0) Bad(number, "a variable type needs length=");
            d.nv_type_lengths[id] = length;
        } else if (keyword == "template") {
            r.Allow({"program", "manufacturer"});
            r.ExpectWords(2);
            TemplateDesc t;
            t.name = r.Word(1, "template name");
            t.program_id = r.Text("program").value_or("");
            if (!IsHex(t.program_id, 16)) Bad(number, "program= must be 16 hex digits");
            t.manufacturer = r.Text("manufacturer").value_or("");
            if (t.manufacturer.size() > 6) Bad(number, "manufacturer= is at most 6 characters");
            // The position is recorded before AddUnique. On a duplicate name, emplace keeps the
            // first entry and AddUnique then raises the error.
            declared.templates.emplace(LowerAscii(t.name), d.templates.size());
            // The scope uses the template's position before it is added, so the first template
            // gets t0/.
            template_scope = "t" + std::to_string(d.templates.size()) + "/";
            AddUnique(d.templates, std::move(t), number, "template", declared, "");
            current_template = &d.templates.back();
            // A new template ends the object and the variable that cp, nv and nv-cp lines would
            // otherwise attach to.
            current_object = nullptr;
            current_nv = nullptr;
        } else if (keyword == "device-cp" || keyword == "device-nv" || keyword == "object" ||
                   keyword == "cp" || keyword == "nv" || keyword == "nv-cp") {
            // All six keywords attach to the latest template line.
            if (!current_template) Bad(number, "\"" + keyword + "\" outside a template");
            const std::string& template_name = current_template->name;
            if (keyword == "device-cp") {
                AddUnique(current_template->cps, ReadCp(r), number, "property", declared, template_scope);
                const CpDesc& cp = current_template->cps.back();
                // Records the device property's byte length under the object "-" so that a value
                // line can name it.
                declared.cp_lengths.emplace(Declared::TargetKey(template_name, "-", cp.name),
                                            cp.value.size());
            } else if (keyword == "device-nv") {
                // nv_scope is set from the position the new variable will take, so the nv-cp lines
                // after it get their own name space.
                nv_scope = template_scope + "n" + std::to_string(current_template->nvs.size()) + "/";
                AddUnique(current_template->nvs, ReadNv(r), number, "variable", declared, template_scope);
                current_nv = &current_template->nvs.back();
                declared.nv_lengths.emplace(Declared::TargetKey(template_name, "-", current_nv->name),
                                            current_nv->value.size());
            } else if (keyword == "object") {
                r.Allow({"index", "type"});
                r.ExpectWords(2);
                LmoDesc lmo;
                lmo.name = r.Word(1, "object name");
                lmo.index = static_cast<int32_t>(
                    r.Int("index", static_cast<int64_t>(current_template->lmos.size()), 0, 32767));
                lmo.type = static_cast<int32_t>(r.Int("type", 0, 0, 65535));
                // Indexes live in a scope of their own within the template, apart from the names.
                if (declared.Has(template_scope + "index", std::to_string(lmo.index))) {
                    Bad(number, "object index used twice");
                }
                object_scope = template_scope + "o" + std::to_string(current_template->lmos.size()) + "/";
                AddUnique(current_template->lmos, std::move(lmo), number, "object", declared, template_scope);
                current_object = &current_template->lmos.back();
                declared.Add(template_scope + "index", std::to_string(current_object->index));
                // Cleared so that an nv-cp line right after an object line is refused.
                current_nv = nullptr;
            } else if (keyword == "cp") {
                // cp and nv lines need an earlier object line in the same template.
                if (!current_object) Bad(number, "\"cp\" before any \"object\"");
                AddUnique(current_object->cps, ReadCp(r), number, "property", declared, object_scope);
                const CpDesc& cp = current_object->cps.back();
                declared.cp_lengths.emplace(
                    Declared::TargetKey(template_name, LowerAscii(current_object->name), cp.name),
                    cp.value.size());
            } else if (keyword == "nv") {
                if (!current_object) Bad(number, "\"nv\" before any \"object\"");
                nv_scope = object_scope + "n" + std::to_string(current_object->nvs.size()) + "/";
                AddUnique(current_object->nvs, ReadNv(r), number, "variable", declared, object_scope);
                current_nv = &current_object->nvs.back();
                declared.nv_lengths.emplace(
                    Declared::TargetKey(template_name, LowerAscii(current_object->name), current_nv->name),
                    current_nv->value.size());
            } else {
                // nv-cp attaches to the latest variable, whether a device-nv or an object's nv.
                // Its properties get no length entry, so value lines cannot name them.
                if (!current_nv) Bad(number, "\"nv-cp\" before any variable");
                AddUnique(current_nv->cps, ReadCp(r), number, "property", declared, nv_scope);
            }
        } else if (keyword == "device") {
            r.Allow({"template", "subsystem", "neuron", "channel", "subnet", "node", "state",
                     "firmware", "answering"});
            r.ExpectWords(2);
            DeviceDesc dev;
            dev.name = r.Word(1, "device name");
            dev.template_name = r.Text("template").value_or("");
            // template= is required: an absent one looks up the empty name and fails as unknown.
            if (!FindTemplate(d, declared, dev.template_name)) {
                Bad(number, "unknown template \"" + dev.template_name + "\"");
            }
            // A device needs at least one subsystem, each declared earlier.
            dev.subsystems = r.All("subsystem");
            if (dev.subsystems.empty()) Bad(number, "a device needs subsystem=");
            for (const auto& s : dev.subsystems) {
                if (!declared.Has("subsystem", s)) Bad(number, "unknown subsystem \"" + s + "\"");
            }
            dev.neuron_id = r.Text("neuron").value_or("");
            if (!dev.neuron_id.empty() && !IsHex(dev.neuron_id, 12)) {
                Bad(number, "neuron= must be 12 hex digits");
            }
            dev.channel = r.Text("channel").value_or("");
            // channel= is optional; when given, it must name a channel declared earlier.
            if (!dev.channel.empty() && !declared.Has("channel", dev.channel)) {
                Bad(number, "unknown channel \"" + dev.channel + "\"");
            }
            // Without options a device has subnet 0, node 0, state 4 and firmware 0, and it
            // answers.
            dev.subnet = static_cast<int32_t>(r.Int("subnet", 0, 0, 255));
            dev.node = static_cast<int32_t>(r.Int("node", 0, 0, 127));
            dev.state = static_cast<int16_t>(r.Int("state", 4, 0, 32767));
            dev.firmware = static_cast<int32_t>(r.Int("firmware", 0, 0, 255));
            dev.answering = r.Flag("answering", true);
            declared.devices.emplace(LowerAscii(dev.name), d.devices.size());
            AddUnique(d.devices, std::move(dev), number, "device", declared, "");
        } else if (keyword == "value") {
            r.Allow({});
            // value takes exactly four words after the keyword: the device, the object ("-" for
            // the device's own), the name and the bytes.
            r.ExpectWords(5);
            ValueDesc v;
            v.device = r.Word(1, "device name");
            v.object = r.Word(2, "object name");
            v.name = r.Word(3, "property or variable name");
            const auto dev = declared.devices.find(LowerAscii(v.device));
            if (dev == declared.devices.end()) Bad(number, "unknown device \"" + v.device + "\"");
            // The target is looked up through the device's template, since the device's rows are
            // copies of the template's interface.
            const std::string key = Declared::TargetKey(d.devices[dev->second].template_name,
                                                        v.object == "-" ? "-" : LowerAscii(v.object),
                                                        v.name);
            // A property of that name is tried first, then a variable. The length found decides
            // how many bytes the fifth word must hold, so a 2-byte property needs something like
            // 0,10.
            auto length = declared.cp_lengths.find(key);
            if (length == declared.cp_lengths.end()) length = declared.nv_lengths.find(key);
            if (length == declared.nv_lengths.end()) {
                Bad(number, "the device has no \"" + v.name + "\" in \"" + v.object + "\"");
            }
            v.value = r.Bytes(r.Word(4, "value"), length->second);
            // Values are applied in Build after all devices exist, so a later line for the same
            // target overwrites an earlier one.
            d.values.push_back(std::move(v));
        } else {
            Bad(number, "unknown keyword \"" + keyword + "\"");
        }
        // The last line has been read, and leaving here keeps start from being used past the end.
        if (end == text.size()) break;
    }
    return d;
}

namespace {

// Writes descriptions into the database through cached prepared statements. Interface lays out one
// template's properties and variables for an owner. It is called for the template itself and again
// for each device made from it, so every device holds rows of its own.
class Builder {
public:
    explicit Builder(NetworkDb& db) : db_(db) {}

    // The statements are kept prepared: a template of a hundred variables is hundreds of rows.
    int64_t Insert(const char* sql, const std::function<void(Statement&)>& bind) {
        auto& st = db_.Sql().Cached(sql);
        bind(st);
        st.Run();
        // The row id is read right after the step, before any other insert can change it.
        return db_.Sql().LastInsertRowId();
    }

    // cp_index_ and nv_index_ restart at 0 for each owner and run in this order: the device's own
    // properties, its variables with each variable's properties, then each object's. Example: two
    // device properties, one variable with one property and an object with one property give the
    // property indexes 0, 1, 2 and 3.
    void Interface(int16_t owner_class, int64_t owner_id, const TemplateDesc& t) {
        cp_index_ = 0;
        nv_index_ = 0;
        for (const auto& cp : t.cps) Cp(owner_class, owner_id, std::nullopt, std::nullopt, cp);
        for (const auto& nv : t.nvs) Nv(owner_class, owner_id, std::nullopt, nv);
        for (const auto& lmo : t.lmos) {
            // The object's row id becomes the lmo_id of its properties and variables.
            const int64_t lmo_id = Insert(
                "INSERT INTO lmos(owner_class, owner_id, lm_index, name, type) VALUES(?,?,?,?,?)",
                [&](Statement& st) {
                    st.Bind(1, static_cast<int64_t>(owner_class)).Bind(2, owner_id)
                        .Bind(3, static_cast<int64_t>(lmo.index)).Bind(4, lmo.name)
                        .Bind(5, static_cast<int64_t>(lmo.type));
                });
            for (const auto& cp : lmo.cps) Cp(owner_class, owner_id, lmo_id, std::nullopt, cp);
            for (const auto& nv : lmo.nvs) Nv(owner_class, owner_id, lmo_id, nv);
        }
    }

private:
    // NULL marks a property or variable that belongs to no object or variable.
    static void BindOptional(Statement& st, int at, std::optional<int64_t> v) {
        if (v) st.Bind(at, *v);
        else st.BindNull(at);
    }

    void Cp(int16_t owner_class, int64_t owner_id, std::optional<int64_t> lmo,
            std::optional<int64_t> nv, const CpDesc& cp) {
        Insert("INSERT INTO cps(owner_class, owner_id, lmo_id, nv_id, cp_index, name, scope, "
               "type_index, element_length, dimension, format, value) "
               "VALUES(?,?,?,?,?,?,?,?,?,?,?,?)",
               [&](Statement& st) {
                   st.Bind(1, static_cast<int64_t>(owner_class)).Bind(2, owner_id);
                   BindOptional(st, 3, lmo);
                   BindOptional(st, 4, nv);
                   // The index is taken and advanced as the statement is bound, so the order of Cp
                   // calls fixes the indexes.
                   st.Bind(5, static_cast<int64_t>(cp_index_++)).Bind(6, cp.name)
                       .Bind(7, static_cast<int64_t>(cp.scope))
                       .Bind(8, static_cast<int64_t>(cp.type_index))
                       .Bind(9, static_cast<int64_t>(cp.element_length))
                       .Bind(10, static_cast<int64_t>(cp.dimension)).Bind(11, cp.format)
                       .BindBlob(12, cp.value);
               });
    }

    // Inserts the variable, then its fields and its own properties, which carry both the object
    // and the new variable's row id.
    void Nv(int16_t owner_class, int64_t owner_id, std::optional<int64_t> lmo, const NvDesc& nv) {
        const int64_t nv_id = Insert(
            "INSERT INTO nvs(owner_class, owner_id, lmo_id, nv_index, name, type_id, changeable, "
            "format, element_length, value) VALUES(?,?,?,?,?,?,?,?,?,?)",
            [&](Statement& st) {
                st.Bind(1, static_cast<int64_t>(owner_class)).Bind(2, owner_id);
                BindOptional(st, 3, lmo);
                st.Bind(4, static_cast<int64_t>(nv_index_++)).Bind(5, nv.name)
                    .Bind(6, static_cast<int64_t>(nv.type_id))
                    .Bind(7, static_cast<int64_t>(nv.changeable)).Bind(8, nv.format)
                    .Bind(9, static_cast<int64_t>(nv.length)).BindBlob(10, nv.value);
            });
        for (const auto& f : nv.fields) {
            Insert("INSERT INTO nv_fields(nv_id, name, offset, length, signed) VALUES(?,?,?,?,?)",
                   [&](Statement& st) {
                       st.Bind(1, nv_id).Bind(2, f.name).Bind(3, static_cast<int64_t>(f.offset))
                           .Bind(4, static_cast<int64_t>(f.length))
                           .Bind(5, static_cast<int64_t>(f.is_signed));
                   });
        }
        for (const auto& cp : nv.cps) Cp(owner_class, owner_id, lmo, nv_id, cp);
    }

    NetworkDb& db_;
    int32_t cp_index_ = 0;
    int32_t nv_index_ = 0;
};

// Runs a fresh statement with a text parameter and an integer parameter and returns the first
// row's first column; when there is no row, it reports err::ObjectNotFound through Fail.
int64_t FindId(NetworkDb& db, const char* sql, std::string_view a, int64_t b) {
    auto st = db.Sql().Prepare(sql);
    st.Bind(1, a).Bind(2, b);
    if (!st.Step()) Fail(err::ObjectNotFound, "\"" + std::string(a) + "\" is missing");
    return st.Int(0);
}

// Fills a newly made database in dependency order: system settings and variable types, then
// channels, subsystems, templates, devices and finally values. Each insert thus finds the row ids
// it refers to in the maps filled before it.
void Build(NetworkDb& db, const NetworkDescription& d) {
    Builder b(db);
    // Every subsystem and template goes under the systems row with id 1, the same row whose
    // domain_id is set next.
    const int64_t system = 1;
    db.Sql().Prepare("UPDATE systems SET domain_id = ? WHERE id = 1").Bind(1, d.domain_id).Run();
    // onnet is stored as the text 1 or 0, and the upsert replaces any row of that key the new
    // database already holds.
    db.Sql()
        .Prepare("INSERT INTO meta(key, value) VALUES('onnet', ?) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        .Bind(1, d.on_net ? "1" : "0")
        .Run();
    for (const auto& entry : d.nv_type_lengths) {
        b.Insert("INSERT INTO nv_types(type_id, length) VALUES(?, ?)", [&](Statement& st) {
            st.Bind(1, static_cast<int64_t>(entry.first)).Bind(2, static_cast<int64_t>(entry.second));
        });
    }
    // By name without regard to letter case, as the description refers to them.
    std::unordered_map<std::string, int64_t> channels, subsystems, templates, devices;
    // Fails with err::ObjectNotFound for a name that has not been inserted yet.
    auto lookup = [](const std::unordered_map<std::string, int64_t>& ids, std::string_view name) {
        const auto it = ids.find(LowerAscii(name));
        if (it == ids.end()) Fail(err::ObjectNotFound, "\"" + std::string(name) + "\" is missing");
        return it->second;
    };
    for (const auto& c : d.channels) {
        channels[LowerAscii(c)] = b.Insert("INSERT INTO channels(name) VALUES(?)",
                               [&](Statement& st) { st.Bind(1, c); });
    }
    for (const auto& path : d.subsystems) {
        // A path a.b.c stores the name c under the row of a.b, which is already in the map because
        // parsing required parents to be declared earlier.
        const auto dot = path.rfind('.');
        std::optional<int64_t> parent;
        if (dot != std::string::npos) parent = lookup(subsystems, path.substr(0, dot));
        const std::string name = dot == std::string::npos ? path : path.substr(dot + 1);
        subsystems[LowerAscii(path)] = b.Insert(
            "INSERT INTO subsystems(system_id, parent_id, name) VALUES(?, ?, ?)",
            [&](Statement& st) {
                st.Bind(1, system);
                if (parent) st.Bind(2, *parent);
                else st.BindNull(2);
                st.Bind(3, name);
            });
    }
    std::unordered_map<std::string, const TemplateDesc*> described;
    for (const auto& t : d.templates) {
        const int64_t id = b.Insert(
            "INSERT INTO templates(system_id, name, program_id, manufacturer) VALUES(?,?,?,?)",
            [&](Statement& st) {
                st.Bind(1, system).Bind(2, t.name).Bind(3, t.program_id).Bind(4, t.manufacturer);
            });
        templates[LowerAscii(t.name)] = id;
        described[LowerAscii(t.name)] = &t;
        // The template's own interface rows are owned by class DeviceTemplate.
        b.Interface(class_id::DeviceTemplate, id, t);
    }
    for (const auto& dev : d.devices) {
        const auto found = described.find(LowerAscii(dev.template_name));
        if (found == described.end()) {
            Fail(err::ObjectNotFound, "\"" + dev.template_name + "\" is missing");
        }
        const TemplateDesc* t = found->second;
        const int64_t id = b.Insert(
            "INSERT INTO devices(template_id, name, neuron_id, subnet, node, channel_id, state, "
            "answering, firmware) VALUES(?,?,?,?,?,?,?,?,?)",
            [&](Statement& st) {
                // channel_id is NULL for a device without channel=.
                st.Bind(1, lookup(templates, t->name)).Bind(2, dev.name).Bind(3, dev.neuron_id)
                    .Bind(4, static_cast<int64_t>(dev.subnet))
                    .Bind(5, static_cast<int64_t>(dev.node));
                if (dev.channel.empty()) st.BindNull(6);
                else st.Bind(6, lookup(channels, dev.channel));
                st.Bind(7, static_cast<int64_t>(dev.state))
                    .Bind(8, static_cast<int64_t>(dev.answering))
                    .Bind(9, static_cast<int64_t>(dev.firmware));
            });
        for (const auto& s : dev.subsystems) {
            // ON CONFLICT DO NOTHING lets a subsystem listed twice for one device pass without
            // failing the build when the table refuses the repeat.
            b.Insert("INSERT INTO device_subsystems(device_id, subsystem_id) VALUES(?, ?) "
                     "ON CONFLICT DO NOTHING",
                     [&](Statement& st) { st.Bind(1, id).Bind(2, lookup(subsystems, s)); });
        }
        // Copies the template's properties and variables, with the template's default values, into
        // rows owned by the device.
        b.Interface(class_id::AppDevice, id, *t);
        devices.emplace(LowerAscii(dev.name), id);
    }
    for (const auto& v : d.values) {
        const int64_t device = lookup(devices, v.device);
        std::optional<int64_t> lmo;
        // "-" means the device's own property or variable. Otherwise the named object of this
        // device is looked up, and the build fails with err::ObjectNotFound if it is missing.
        if (v.object != "-") {
            lmo = FindId(db,
                         "SELECT id FROM lmos WHERE name = ? COLLATE NOCASE AND owner_class = 7 "
                         "AND owner_id = ?",
                         v.object, device);
        }
        // 0 stands for no object and is compared with IFNULL(lmo_id, 0), so one statement matches
        // both cases.
        const int64_t lmo_key = lmo.value_or(0);
        // nv_id IS NULL leaves out the properties of variables, matching the parser, which gave
        // them no length entry.
        auto cp = db.Sql().Prepare(
            "UPDATE cps SET value = ? WHERE owner_class = 7 AND owner_id = ? AND "
            "IFNULL(lmo_id, 0) = ? AND nv_id IS NULL AND name = ? COLLATE NOCASE");
        cp.BindBlob(1, v.value).Bind(2, device).Bind(3, lmo_key).Bind(4, v.name).Run();
        // Changes counts the rows the property update touched, and only when none matched is the
        // variable tried.
        if (db.Sql().Changes() > 0) continue;
        auto nv = db.Sql().Prepare(
            "UPDATE nvs SET value = ? WHERE owner_class = 7 AND owner_id = ? AND "
            "IFNULL(lmo_id, 0) = ? AND name = ? COLLATE NOCASE");
        nv.BindBlob(1, v.value).Bind(2, device).Bind(3, lmo_key).Bind(4, v.name).Run();
    }
}

}  // namespace

// Adds one more template, with its interface, to an existing database under system 1 and returns
// its row id; it makes no name checks of its own.
int64_t InsertTemplate(NetworkDb& db, const TemplateDesc& t) {
    Builder b(db);
    const int64_t id = b.Insert(
        "INSERT INTO templates(system_id, name, program_id, manufacturer) VALUES(?,?,?,?)",
        [&](Statement& st) {
            st.Bind(1, int64_t{1}).Bind(2, t.name).Bind(3, t.program_id).Bind(4, t.manufacturer);
        });
    b.Interface(class_id::DeviceTemplate, id, t);
    return id;
}

// Build runs inside MakeNetworkDb as the callback that fills the new database. The server must be
// owned by a shared_ptr, since shared_from_this is called on it.
std::shared_ptr<Network> CreateNetwork(ObjectServer& server, std::string_view name,
                                       const NetworkDescription& description, bool replace) {
    auto db = server.MakeNetworkDb(name, replace,
                                   [&](NetworkDb& made) { Build(made, description); });
    return std::make_shared<Network>(db, server.shared_from_this());
}

}  // namespace lns
