#include "platform/lns/description.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/lns/errors.h"
#include "platform/lns/network.h"
#include "platform/lns/network_db.h"
#include "platform/lns/object_server.h"
#include "platform/lns/text.h"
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
    int number = 0;
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> options;
};

[[noreturn]] void Bad(int line, const std::string& why) { throw DescriptionError(line, why); }

// Words are separated by blanks or tabs; a word may be quoted with "..." (\" and \\ inside).
Line Tokenize(std::string_view text, int number) {
    Line line;
    line.number = number;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
            ++i;
            continue;
        }
        if (text[i] == '#') break;
        std::string word;
        bool quoted_value = false;
        std::optional<size_t> equals;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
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
                if (!closed) Bad(number, "a quoted text is not closed");
                quoted_value = true;
                continue;
            }
            if (text[i] == '=' && !equals && !quoted_value) equals = word.size();
            word += text[i++];
        }
        if (equals && *equals > 0) {
            line.options.emplace_back(word.substr(0, *equals), word.substr(*equals + 1));
        } else {
            if (!line.options.empty()) Bad(number, "\"" + word + "\" follows the options");
            line.words.push_back(word);
        }
    }
    return line;
}

class Reader {
public:
    explicit Reader(const Line& line) : line_(line) {}

    int Number() const { return line_.number; }

    // The word at a position (0 is the keyword).
    const std::string& Word(size_t at, const char* what) const {
        if (at >= line_.words.size()) Bad(line_.number, std::string("missing ") + what);
        if (line_.words[at].empty()) Bad(line_.number, std::string("empty ") + what);
        return line_.words[at];
    }

    void ExpectWords(size_t count) const {
        if (line_.words.size() > count) {
            Bad(line_.number, "unexpected \"" + line_.words[count] + "\"");
        }
    }

    // Checks that every option is one the keyword knows.
    void Allow(std::initializer_list<std::string_view> keys) const {
        for (const auto& [key, value] : line_.options) {
            bool known = false;
            for (auto k : keys) known = known || k == key;
            if (!known) Bad(line_.number, "unknown option \"" + key + "\"");
        }
    }

    std::optional<std::string> Text(std::string_view key) const {
        std::optional<std::string> found;
        for (const auto& [k, v] : line_.options) {
            if (k != key) continue;
            if (found) Bad(line_.number, "option \"" + k + "\" given twice");
            found = v;
        }
        return found;
    }

    std::vector<std::string> All(std::string_view key) const {
        std::vector<std::string> out;
        for (const auto& [k, v] : line_.options) {
            if (k == key) out.push_back(v);
        }
        return out;
    }

    int64_t Int(std::string_view key, int64_t fallback, int64_t min, int64_t max) const {
        auto text = Text(key);
        if (!text) return fallback;
        return Number(*text, key, min, max);
    }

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

    bool Flag(std::string_view key, bool fallback) const {
        auto text = Text(key);
        if (!text) return fallback;
        if (*text == "yes") return true;
        if (*text == "no") return false;
        Bad(line_.number, "option \"" + std::string(key) + "\" must be yes or no");
    }

    std::string Format(std::string_view key) const {
        auto text = Text(key);
        if (!text) return "UNSIGNED";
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
            for (const auto piece : runtime::SplitText(text, ",")) {
                bytes.push_back(static_cast<uint8_t>(Number(std::string(piece), "byte", 0, 255)));
            }
        }
        if (bytes.size() != length) {
            Bad(line_.number, "the value has " + std::to_string(bytes.size()) + " bytes where " +
                                  std::to_string(length) + " are needed");
        }
        return bytes;
    }

    std::vector<uint8_t> ValueOption(size_t length) const {
        auto text = Text("value");
        if (!text) return std::vector<uint8_t>(length, 0);
        return Bytes(*text, length);
    }

private:
    const Line& line_;
};

bool IsHex(std::string_view text, size_t length) {
    if (text.size() != length) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

CpDesc ReadCp(const Reader& r) {
    r.Allow({"size", "dim", "scope", "type", "format", "value"});
    r.ExpectWords(2);
    CpDesc cp;
    cp.name = r.Word(1, "property name");
    cp.element_length = static_cast<int32_t>(r.Int("size", -1, 1, 255));
    if (cp.element_length < 0) Bad(r.Number(), "a property needs size=");
    cp.dimension = static_cast<int32_t>(r.Int("dim", 1, 1, 255));
    cp.scope = static_cast<int32_t>(r.Int("scope", 0, 0, 255));
    cp.type_index = static_cast<int32_t>(r.Int("type", 0, 0, 65535));
    cp.format = r.Format("format");
    cp.value = r.ValueOption(static_cast<size_t>(cp.element_length) * static_cast<size_t>(cp.dimension));
    return cp;
}

NvDesc ReadNv(const Reader& r) {
    r.Allow({"type", "length", "changeable", "format", "value", "field"});
    r.ExpectWords(2);
    NvDesc nv;
    nv.name = r.Word(1, "variable name");
    nv.type_id = static_cast<int16_t>(r.Int("type", 0, 0, 32767));
    nv.length = static_cast<int32_t>(r.Int("length", -1, 1, 31));
    if (nv.length < 0) Bad(r.Number(), "a variable needs length=");
    nv.changeable = r.Flag("changeable", false);
    nv.format = r.Format("format");
    nv.value = r.ValueOption(static_cast<size_t>(nv.length));
    std::set<std::string> names;
    for (const auto& text : r.All("field")) {
        // name:offset:length[:signed]
        const auto pieces = runtime::SplitText(text, ":");
        const std::vector<std::string> parts(pieces.begin(), pieces.end());
        if (parts.size() < 3 || parts.size() > 4 || parts[0].empty() ||
            (parts.size() == 4 && parts[3] != "signed")) {
            Bad(r.Number(), "field \"" + text + "\" is not name:offset:length[:signed]");
        }
        FieldDesc field;
        field.name = parts[0];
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

template <class T>
void AddUnique(std::vector<T>& list, T item, int line, const char* what) {
    for (const auto& existing : list) {
        if (EqualNoCase(existing.name, item.name)) {
            Bad(line, std::string(what) + " \"" + item.name + "\" is declared twice");
        }
    }
    list.push_back(std::move(item));
}

const TemplateDesc* FindTemplate(const NetworkDescription& d, std::string_view name) {
    for (const auto& t : d.templates) {
        if (EqualNoCase(t.name, name)) return &t;
    }
    return nullptr;
}

bool HasName(const std::vector<std::string>& names, std::string_view name) {
    for (const auto& n : names) {
        if (EqualNoCase(n, name)) return true;
    }
    return false;
}

// The length of a device's property or variable a value line names; nullopt when none.
std::optional<size_t> TargetLength(const TemplateDesc& t, std::string_view object,
                                   std::string_view name) {
    auto search = [&](const std::vector<CpDesc>& cps,
                      const std::vector<NvDesc>& nvs) -> std::optional<size_t> {
        for (const auto& cp : cps) {
            if (EqualNoCase(cp.name, name)) {
                return static_cast<size_t>(cp.element_length) * static_cast<size_t>(cp.dimension);
            }
        }
        for (const auto& nv : nvs) {
            if (EqualNoCase(nv.name, name)) return static_cast<size_t>(nv.length);
        }
        return std::nullopt;
    };
    if (object == "-") return search(t.cps, t.nvs);
    for (const auto& lmo : t.lmos) {
        if (EqualNoCase(lmo.name, object)) return search(lmo.cps, lmo.nvs);
    }
    return std::nullopt;
}

}  // namespace

NetworkDescription ParseDescription(std::string_view text) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    text = runtime::StripUtf8Bom(text);
    NetworkDescription d;
    TemplateDesc* current_template = nullptr;
    LmoDesc* current_object = nullptr;
    NvDesc* current_nv = nullptr;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (raw.find('\0') != std::string_view::npos) Bad(number, "the line holds a NUL character");
        const Line line = Tokenize(raw, number);
        if (line.words.empty()) {
            if (!line.options.empty()) Bad(number, "options without a keyword");
            if (end == text.size()) break;
            continue;
        }
        const Reader r(line);
        const std::string& keyword = line.words[0];
        if (keyword == "network") {
            r.Allow({"domain", "onnet"});
            r.ExpectWords(1);
            d.domain_id = r.Text("domain").value_or("");
            if (!d.domain_id.empty() && !IsHex(d.domain_id, d.domain_id.size())) {
                Bad(number, "the domain id must be hex digits");
            }
            d.on_net = r.Flag("onnet", true);
        } else if (keyword == "channel") {
            r.Allow({});
            r.ExpectWords(2);
            const auto& name = r.Word(1, "channel name");
            if (HasName(d.channels, name)) Bad(number, "channel \"" + name + "\" is declared twice");
            d.channels.push_back(name);
        } else if (keyword == "subsystem") {
            r.Allow({});
            r.ExpectWords(2);
            const auto& path = r.Word(1, "subsystem path");
            if (path.front() == '.' || path.back() == '.' || path.find("..") != std::string::npos) {
                Bad(number, "subsystem path \"" + path + "\" has an empty part");
            }
            if (HasName(d.subsystems, path)) Bad(number, "subsystem \"" + path + "\" is declared twice");
            const auto dot = path.rfind('.');
            if (dot != std::string::npos && !HasName(d.subsystems, path.substr(0, dot))) {
                Bad(number, "subsystem \"" + path.substr(0, dot) + "\" is not declared before");
            }
            d.subsystems.push_back(path);
        } else if (keyword == "nvtype") {
            r.Allow({"length"});
            r.ExpectWords(2);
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
            AddUnique(d.templates, std::move(t), number, "template");
            current_template = &d.templates.back();
            current_object = nullptr;
            current_nv = nullptr;
        } else if (keyword == "device-cp" || keyword == "device-nv" || keyword == "object" ||
                   keyword == "cp" || keyword == "nv" || keyword == "nv-cp") {
            if (!current_template) Bad(number, "\"" + keyword + "\" outside a template");
            if (keyword == "device-cp") {
                AddUnique(current_template->cps, ReadCp(r), number, "property");
            } else if (keyword == "device-nv") {
                AddUnique(current_template->nvs, ReadNv(r), number, "variable");
                current_nv = &current_template->nvs.back();
            } else if (keyword == "object") {
                r.Allow({"index", "type"});
                r.ExpectWords(2);
                LmoDesc lmo;
                lmo.name = r.Word(1, "object name");
                lmo.index = static_cast<int32_t>(
                    r.Int("index", static_cast<int64_t>(current_template->lmos.size()), 0, 32767));
                lmo.type = static_cast<int32_t>(r.Int("type", 0, 0, 65535));
                for (const auto& other : current_template->lmos) {
                    if (other.index == lmo.index) Bad(number, "object index used twice");
                }
                AddUnique(current_template->lmos, std::move(lmo), number, "object");
                current_object = &current_template->lmos.back();
                current_nv = nullptr;
            } else if (keyword == "cp") {
                if (!current_object) Bad(number, "\"cp\" before any \"object\"");
                AddUnique(current_object->cps, ReadCp(r), number, "property");
            } else if (keyword == "nv") {
                if (!current_object) Bad(number, "\"nv\" before any \"object\"");
                AddUnique(current_object->nvs, ReadNv(r), number, "variable");
                current_nv = &current_object->nvs.back();
            } else {
                if (!current_nv) Bad(number, "\"nv-cp\" before any variable");
                AddUnique(current_nv->cps, ReadCp(r), number, "property");
            }
        } else if (keyword == "device") {
            r.Allow({"template", "subsystem", "neuron", "channel", "subnet", "node", "state",
                     "firmware", "answering"});
            r.ExpectWords(2);
            DeviceDesc dev;
            dev.name = r.Word(1, "device name");
            dev.template_name = r.Text("template").value_or("");
            if (!FindTemplate(d, dev.template_name)) {
                Bad(number, "unknown template \"" + dev.template_name + "\"");
            }
            dev.subsystems = r.All("subsystem");
            if (dev.subsystems.empty()) Bad(number, "a device needs subsystem=");
            for (const auto& s : dev.subsystems) {
                if (!HasName(d.subsystems, s)) Bad(number, "unknown subsystem \"" + s + "\"");
            }
            dev.neuron_id = r.Text("neuron").value_or("");
            if (!dev.neuron_id.empty() && !IsHex(dev.neuron_id, 12)) {
                Bad(number, "neuron= must be 12 hex digits");
            }
            dev.channel = r.Text("channel").value_or("");
            if (!dev.channel.empty() && !HasName(d.channels, dev.channel)) {
                Bad(number, "unknown channel \"" + dev.channel + "\"");
            }
            dev.subnet = static_cast<int32_t>(r.Int("subnet", 0, 0, 255));
            dev.node = static_cast<int32_t>(r.Int("node", 0, 0, 127));
            dev.state = static_cast<int16_t>(r.Int("state", 4, 0, 32767));
            dev.firmware = static_cast<int32_t>(r.Int("firmware", 0, 0, 255));
            dev.answering = r.Flag("answering", true);
            AddUnique(d.devices, std::move(dev), number, "device");
        } else if (keyword == "value") {
            r.Allow({});
            r.ExpectWords(5);
            ValueDesc v;
            v.device = r.Word(1, "device name");
            v.object = r.Word(2, "object name");
            v.name = r.Word(3, "property or variable name");
            const DeviceDesc* dev = nullptr;
            for (const auto& candidate : d.devices) {
                if (EqualNoCase(candidate.name, v.device)) dev = &candidate;
            }
            if (!dev) Bad(number, "unknown device \"" + v.device + "\"");
            const auto length = TargetLength(*FindTemplate(d, dev->template_name), v.object, v.name);
            if (!length) Bad(number, "the device has no \"" + v.name + "\" in \"" + v.object + "\"");
            v.value = r.Bytes(r.Word(4, "value"), *length);
            d.values.push_back(std::move(v));
        } else {
            Bad(number, "unknown keyword \"" + keyword + "\"");
        }
        if (end == text.size()) break;
    }
    return d;
}

namespace {

class Builder {
public:
    explicit Builder(NetworkDb& db) : db_(db) {}

    int64_t Insert(const char* sql, const std::function<void(store::Statement&)>& bind) {
        auto st = db_.Sql().Prepare(sql);
        bind(st);
        st.Run();
        return db_.Sql().LastInsertRowId();
    }

    void Interface(int16_t owner_class, int64_t owner_id, const TemplateDesc& t) {
        cp_index_ = 0;
        nv_index_ = 0;
        for (const auto& cp : t.cps) Cp(owner_class, owner_id, std::nullopt, std::nullopt, cp);
        for (const auto& nv : t.nvs) Nv(owner_class, owner_id, std::nullopt, nv);
        for (const auto& lmo : t.lmos) {
            const int64_t lmo_id = Insert(
                "INSERT INTO lmos(owner_class, owner_id, lm_index, name, type) VALUES(?,?,?,?,?)",
                [&](store::Statement& st) {
                    st.Bind(1, static_cast<int64_t>(owner_class)).Bind(2, owner_id)
                        .Bind(3, static_cast<int64_t>(lmo.index)).Bind(4, lmo.name)
                        .Bind(5, static_cast<int64_t>(lmo.type));
                });
            for (const auto& cp : lmo.cps) Cp(owner_class, owner_id, lmo_id, std::nullopt, cp);
            for (const auto& nv : lmo.nvs) Nv(owner_class, owner_id, lmo_id, nv);
        }
    }

private:
    static void BindOptional(store::Statement& st, int at, std::optional<int64_t> v) {
        if (v) st.Bind(at, *v);
        else st.BindNull(at);
    }

    void Cp(int16_t owner_class, int64_t owner_id, std::optional<int64_t> lmo,
            std::optional<int64_t> nv, const CpDesc& cp) {
        Insert("INSERT INTO cps(owner_class, owner_id, lmo_id, nv_id, cp_index, name, scope, "
               "type_index, element_length, dimension, format, value) "
               "VALUES(?,?,?,?,?,?,?,?,?,?,?,?)",
               [&](store::Statement& st) {
                   st.Bind(1, static_cast<int64_t>(owner_class)).Bind(2, owner_id);
                   BindOptional(st, 3, lmo);
                   BindOptional(st, 4, nv);
                   st.Bind(5, static_cast<int64_t>(cp_index_++)).Bind(6, cp.name)
                       .Bind(7, static_cast<int64_t>(cp.scope))
                       .Bind(8, static_cast<int64_t>(cp.type_index))
                       .Bind(9, static_cast<int64_t>(cp.element_length))
                       .Bind(10, static_cast<int64_t>(cp.dimension)).Bind(11, cp.format)
                       .BindBlob(12, cp.value);
               });
    }

    void Nv(int16_t owner_class, int64_t owner_id, std::optional<int64_t> lmo, const NvDesc& nv) {
        const int64_t nv_id = Insert(
            "INSERT INTO nvs(owner_class, owner_id, lmo_id, nv_index, name, type_id, changeable, "
            "format, element_length, value) VALUES(?,?,?,?,?,?,?,?,?,?)",
            [&](store::Statement& st) {
                st.Bind(1, static_cast<int64_t>(owner_class)).Bind(2, owner_id);
                BindOptional(st, 3, lmo);
                st.Bind(4, static_cast<int64_t>(nv_index_++)).Bind(5, nv.name)
                    .Bind(6, static_cast<int64_t>(nv.type_id))
                    .Bind(7, static_cast<int64_t>(nv.changeable)).Bind(8, nv.format)
                    .Bind(9, static_cast<int64_t>(nv.length)).BindBlob(10, nv.value);
            });
        for (const auto& f : nv.fields) {
            Insert("INSERT INTO nv_fields(nv_id, name, offset, length, signed) VALUES(?,?,?,?,?)",
                   [&](store::Statement& st) {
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

int64_t FindId(NetworkDb& db, const char* sql, std::string_view a, int64_t b) {
    auto st = db.Sql().Prepare(sql);
    st.Bind(1, a).Bind(2, b);
    if (!st.Step()) Fail(err::ObjectNotFound, "\"" + std::string(a) + "\" is missing");
    return st.Int(0);
}

void Build(NetworkDb& db, const NetworkDescription& d) {
    Builder b(db);
    const int64_t system = 1;
    db.Sql().Prepare("UPDATE systems SET domain_id = ? WHERE id = 1").Bind(1, d.domain_id).Run();
    db.Sql()
        .Prepare("INSERT OR REPLACE INTO meta(key, value) VALUES('onnet', ?)")
        .Bind(1, d.on_net ? "1" : "0")
        .Run();
    for (const auto& entry : d.nv_type_lengths) {
        b.Insert("INSERT INTO nv_types(type_id, length) VALUES(?, ?)", [&](store::Statement& st) {
            st.Bind(1, static_cast<int64_t>(entry.first)).Bind(2, static_cast<int64_t>(entry.second));
        });
    }
    std::map<std::string, int64_t> channels, subsystems, templates;
    for (const auto& c : d.channels) {
        channels[c] = b.Insert("INSERT INTO channels(name) VALUES(?)",
                               [&](store::Statement& st) { st.Bind(1, c); });
    }
    for (const auto& path : d.subsystems) {
        const auto dot = path.rfind('.');
        std::optional<int64_t> parent;
        for (const auto& [p, id] : subsystems) {
            if (dot != std::string::npos && EqualNoCase(p, path.substr(0, dot))) parent = id;
        }
        const std::string name = dot == std::string::npos ? path : path.substr(dot + 1);
        subsystems[path] = b.Insert(
            "INSERT INTO subsystems(system_id, parent_id, name) VALUES(?, ?, ?)",
            [&](store::Statement& st) {
                st.Bind(1, system);
                if (parent) st.Bind(2, *parent);
                else st.BindNull(2);
                st.Bind(3, name);
            });
    }
    auto lookup = [](const std::map<std::string, int64_t>& ids, std::string_view name) {
        for (const auto& [n, id] : ids) {
            if (EqualNoCase(n, name)) return id;
        }
        Fail(err::ObjectNotFound, "\"" + std::string(name) + "\" is missing");
    };
    for (const auto& t : d.templates) templates[t.name] = InsertTemplate(db, t);
    for (const auto& dev : d.devices) {
        const TemplateDesc* t = FindTemplate(d, dev.template_name);
        const int64_t id = b.Insert(
            "INSERT INTO devices(template_id, name, neuron_id, subnet, node, channel_id, state, "
            "answering, firmware) VALUES(?,?,?,?,?,?,?,?,?)",
            [&](store::Statement& st) {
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
            b.Insert("INSERT OR IGNORE INTO device_subsystems(device_id, subsystem_id) VALUES(?, ?)",
                     [&](store::Statement& st) { st.Bind(1, id).Bind(2, lookup(subsystems, s)); });
        }
        b.Interface(class_id::AppDevice, id, *t);
    }
    for (const auto& v : d.values) {
        auto dev = db.Sql().Prepare("SELECT id FROM devices WHERE name = ? COLLATE NOCASE");
        dev.Bind(1, v.device);
        dev.Step();
        const int64_t device = dev.Int(0);
        std::optional<int64_t> lmo;
        if (v.object != "-") {
            lmo = FindId(db,
                         "SELECT id FROM lmos WHERE name = ? COLLATE NOCASE AND owner_class = 7 "
                         "AND owner_id = ?",
                         v.object, device);
        }
        const int64_t lmo_key = lmo.value_or(0);
        auto cp = db.Sql().Prepare(
            "UPDATE cps SET value = ? WHERE owner_class = 7 AND owner_id = ? AND "
            "IFNULL(lmo_id, 0) = ? AND nv_id IS NULL AND name = ? COLLATE NOCASE");
        cp.BindBlob(1, v.value).Bind(2, device).Bind(3, lmo_key).Bind(4, v.name).Run();
        if (db.Sql().Changes() > 0) continue;
        auto nv = db.Sql().Prepare(
            "UPDATE nvs SET value = ? WHERE owner_class = 7 AND owner_id = ? AND "
            "IFNULL(lmo_id, 0) = ? AND name = ? COLLATE NOCASE");
        nv.BindBlob(1, v.value).Bind(2, device).Bind(3, lmo_key).Bind(4, v.name).Run();
    }
}

}  // namespace

int64_t InsertTemplate(NetworkDb& db, const TemplateDesc& t) {
    Builder b(db);
    const int64_t id = b.Insert(
        "INSERT INTO templates(system_id, name, program_id, manufacturer) VALUES(?,?,?,?)",
        [&](store::Statement& st) {
            st.Bind(1, int64_t{1}).Bind(2, t.name).Bind(3, t.program_id).Bind(4, t.manufacturer);
        });
    b.Interface(class_id::DeviceTemplate, id, t);
    return id;
}

std::shared_ptr<Network> CreateNetwork(ObjectServer& server, std::string_view name,
                                       const NetworkDescription& description) {
    const auto file = NetworkFile(server.Folder(), name);
    auto networks = server.Networks();
    std::shared_ptr<Network> network = networks->Add(name);
    try {
        network->Db()->Write([&] { Build(*network->Db(), description); });
    } catch (...) {
        network->Close();
        network.reset();
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(file.string() + suffix, ignored);
        }
        throw;
    }
    return network;
}

}  // namespace lns
