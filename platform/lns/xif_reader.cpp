#include "platform/lns/xif_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>

#include "platform/lns/text.h"

namespace lns {

XifError::XifError(int line_number, const std::string& why)
    : std::runtime_error("XIF line " + std::to_string(line_number) + ": " + why),
      line(line_number), reason(why) {}

namespace {

// Bounds of the format (and of what a device can hold) that also keep a hostile file from
// asking for huge amounts of memory.
constexpr int64_t kMaxObjects = 1024;
constexpr int64_t kMaxNvs = 4096;
constexpr int32_t kMaxNvLength = 228;
constexpr int64_t kMaxFields = 255;
constexpr size_t kFlagCount = 13;
constexpr size_t kFlagDirection = 3;
constexpr size_t kFlagConfig = 12;
constexpr uint8_t kCpConstFlag = 0x04;   // the value is in the read-only file
constexpr int32_t kNvTypeCp = 254;       // the standard property that changes a variable's type

// Base types of a field besides char (0) and short (1), which are one byte each.
constexpr int32_t kBaseLong = 2, kBaseBits = 3, kBaseUnion = 4;

std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::vector<std::string_view> Split(std::string_view s, std::string_view separators) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < s.size()) {
        const size_t b = s.find_first_not_of(separators, at);
        if (b == std::string_view::npos) break;
        size_t e = s.find_first_of(separators, b);
        if (e == std::string_view::npos) e = s.size();
        out.push_back(s.substr(b, e - b));
        at = e;
    }
    return out;
}

std::vector<std::string_view> Words(std::string_view s) { return Split(s, " \t\r"); }

std::optional<int64_t> Integer(std::string_view s) {
    int64_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

bool IsKeyword(std::string_view line) {
    const auto words = Words(line);
    return !words.empty() && (words[0] == "VAR" || words[0] == "FILE" || words[0] == "NVVAL");
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Line {
    int number = 0;
    std::string_view text;  // without surrounding blanks
};

// The file's lines, read one after the other; every fault names the line it is on.
class Lines {
public:
    explicit Lines(std::string_view text) {
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            throw XifError(1, "the file is empty; a XIF header is expected");
        }
        size_t at = 0;
        int number = 0;
        while (at < text.size()) {
            size_t e = text.find('\n', at);
            if (e == std::string_view::npos) e = text.size();
            ++number;
            const std::string_view line = text.substr(at, e - at);
            for (char c : line) {
                const auto u = static_cast<unsigned char>(c);
                if ((u < 0x20 && c != '\t' && c != '\r') || u == 0x7F) {
                    throw XifError(number, "binary bytes where text is expected");
                }
            }
            lines_.push_back({number, Trim(line)});
            at = e + 1;
        }
    }

    bool AtBlank() const { return at_ < lines_.size() && lines_[at_].text.empty(); }
    void SkipBlank() {
        while (AtBlank()) ++at_;
    }
    bool AtEnd() {
        SkipBlank();
        return at_ >= lines_.size();
    }
    // The next line that is not blank (nullptr at the end).
    const Line* Peek() { return AtEnd() ? nullptr : &lines_[at_]; }

    const Line& Next(const std::string& what) {
        if (AtEnd()) throw XifError(EndNumber(), "the file ends where " + what + " is expected");
        last_ = at_;
        return lines_[at_++];
    }
    // A line as it is, blank or not (the header).
    const Line& NextRaw(const std::string& what) {
        if (at_ >= lines_.size()) throw XifError(EndNumber(), "the file ends where " + what + " is expected");
        last_ = at_;
        return lines_[at_++];
    }

    [[noreturn]] void Fail(const std::string& why) const { throw XifError(lines_[last_].number, why); }

    int64_t Int(std::string_view word, int64_t low, int64_t high, const std::string& what) const {
        const auto v = Integer(word);
        if (!v || *v < low || *v > high) {
            Fail(what + " must be a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high) + ", not \"" + std::string(word) + "\"");
        }
        return *v;
    }

    // A quoted string and the lines that continue it (each starting with '"'), joined.
    std::string Quoted(const Line& first, const std::string& what) {
        if (first.text.empty() || first.text.front() != '"') Fail(what + ": a quoted string is expected");
        std::string joined = Unquote(first.text);
        for (;;) {
            if (at_ >= lines_.size() || lines_[at_].text.empty() || lines_[at_].text.front() != '"') break;
            last_ = at_;
            joined += Unquote(lines_[at_++].text);
        }
        return joined;
    }

private:
    static std::string Unquote(std::string_view text) {
        text.remove_prefix(1);
        if (!text.empty() && text.back() == '"') text.remove_suffix(1);
        return std::string(text);
    }
    int EndNumber() const {
        for (size_t i = lines_.size(); i > 0; --i) {
            if (!lines_[i - 1].text.empty()) return lines_[i - 1].number + 1;
        }
        return 1;
    }

    std::vector<Line> lines_;
    size_t at_ = 0;
    size_t last_ = 0;
};

std::string ProgramId(Lines& r) {
    const std::string_view line = r.Next("the program id").text;
    const char* shape = "the program id must be 8 hexadecimal bytes like 90:00:0C:50:03:06:0A:01";
    const auto bytes = Split(line, ":");
    if (bytes.size() != 8 || std::count(line.begin(), line.end(), ':') != 7) r.Fail(shape);
    std::string id;
    for (const auto& byte : bytes) {
        if (byte.size() != 2 || !std::isxdigit(static_cast<unsigned char>(byte[0])) ||
            !std::isxdigit(static_cast<unsigned char>(byte[1]))) {
            r.Fail(shape);
        }
        for (char c : byte) id += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return id;
}

// "0NodeObject,4[2Lamp,1010": profile, optional count, optional name.
void Objects(Lines& r, std::string_view sd, TemplateDesc& t) {
    const size_t at = sd.find('@');
    if (at == std::string_view::npos) return;
    std::string_view list = sd.substr(at + 1);
    list = list.substr(0, list.find(';'));
    std::set<std::string> names;
    for (const auto& raw : Split(list, ",")) {
        const std::string_view entry = Trim(raw);
        size_t digits = 0;
        while (digits < entry.size() && std::isdigit(static_cast<unsigned char>(entry[digits]))) ++digits;
        const int64_t profile = r.Int(entry.substr(0, digits), 0, 65535, "an object's functional profile");
        std::string_view rest = entry.substr(digits);
        int64_t count = 1;
        bool array = false;
        if (!rest.empty() && rest.front() == '[') {
            size_t end = 1;
            while (end < rest.size() && std::isdigit(static_cast<unsigned char>(rest[end]))) ++end;
            count = r.Int(rest.substr(1, end - 1), 1, kMaxObjects, "the number of objects after \"[\"");
            rest = rest.substr(end);
            array = true;
        }
        if (static_cast<int64_t>(t.lmos.size()) + count > kMaxObjects) r.Fail("more than 1024 objects");
        for (int64_t n = 0; n < count; ++n) {
            const auto index = static_cast<int32_t>(t.lmos.size());
            std::string name = rest.empty() ? ObjectNameOf(static_cast<int32_t>(profile), index) : std::string(rest);
            if (array) name += "[" + std::to_string(n) + "]";
            if (!names.insert(Lower(name)).second) r.Fail("two objects are named \"" + name + "\"");
            t.lmos.push_back({name, index, static_cast<int32_t>(profile), {}, {}});
        }
    }
}

// What a property applies to and its type: "<applies>,<select>,<scope>\x<flags>,<type>[,...]".
struct CpRef {
    int32_t applies = 0;  // 0 the device, 1 objects, 2 variables
    std::vector<int32_t> select;
    int32_t scope = 0;
    uint8_t flags = 0;
    int32_t type = 0;
    int32_t size = 0;  // template entries only
    int32_t dimension = 1;
    int line = 0;
};

std::vector<int32_t> Selection(const Lines& r, std::string_view text) {
    std::vector<int32_t> out;
    for (const auto& item : Split(text, ".")) {
        const size_t tilde = item.find('~');
        const int64_t low = r.Int(item.substr(0, tilde), 0, kMaxNvs - 1, "a selected number");
        const int64_t high =
            tilde == std::string_view::npos ? low : r.Int(item.substr(tilde + 1), low, kMaxNvs - 1, "the end of a range");
        if (static_cast<int64_t>(out.size()) + high - low + 1 > kMaxNvs) r.Fail("too many selected numbers");
        for (int64_t n = low; n <= high; ++n) out.push_back(static_cast<int32_t>(n));
    }
    if (out.empty()) r.Fail("a property must name the objects or variables it applies to");
    return out;
}

CpRef ParseCpRef(const Lines& r, std::string_view text, bool with_size, int line) {
    const std::string shape = with_size ? "<applies>,<select>,<scope>\\x<flags>,<type>,<size>"
                                        : "&<applies>,<select>,<scope>\\x<flags>,<type>";
    const auto parts = Split(text.substr(0, text.find(';')), ",");
    if (parts.size() < (with_size ? 5u : 4u)) r.Fail("a property is written " + shape + ", not \"" + std::string(text) + "\"");
    CpRef ref;
    ref.line = line;
    ref.applies = static_cast<int32_t>(r.Int(parts[0], 0, 2, "what a property applies to"));
    ref.select = Selection(r, parts[1]);
    const size_t mark = parts[2].find("\\x");
    ref.scope = static_cast<int32_t>(r.Int(parts[2].substr(0, mark), 0, 6, "a property's type scope"));
    if (mark != std::string_view::npos) {
        const std::string_view hex = parts[2].substr(mark + 2);
        unsigned flags = 0;
        const auto res = std::from_chars(hex.data(), hex.data() + hex.size(), flags, 16);
        if (hex.empty() || hex.size() > 2 || res.ptr != hex.data() + hex.size()) {
            r.Fail("a property's flags must be \\x and two hexadecimal digits");
        }
        ref.flags = static_cast<uint8_t>(flags);
    }
    ref.type = static_cast<int32_t>(r.Int(parts[3], 0, 65535, "a property's type index"));
    if (with_size) {
        ref.size = static_cast<int32_t>(r.Int(parts[4], 1, kMaxNvLength, "a property's size"));
        if (parts.size() > 5) ref.dimension = static_cast<int32_t>(r.Int(parts[5], 1, 255, "a property's dimension"));
    }
    return ref;
}

// Bytes written "\x0D", "0x0D" or "0D", separated by blanks or commas.
void Bytes(const Lines& r, std::string_view line, std::vector<uint8_t>& out) {
    for (auto word : Split(line, " \t,")) {
        std::string_view digits = word;
        if (digits.starts_with("\\x") || digits.starts_with("0x") || digits.starts_with("0X")) digits.remove_prefix(2);
        unsigned value = 0;
        const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (digits.empty() || digits.size() > 2 || res.ptr != digits.data() + digits.size()) {
            r.Fail("a byte (\\x00 to \\xFF) is expected, not \"" + std::string(word) + "\"");
        }
        out.push_back(static_cast<uint8_t>(value));
    }
}

std::string FormatOf(int32_t length, const std::vector<XifField>& fields) {
    if (length > 8) return "RAW";
    if (fields.size() == 1 && fields[0].is_signed && fields[0].base != kBaseBits) return "SIGNED";
    return "UNSIGNED";
}

// One variable as read, before it is placed in its object or becomes a property.
struct ReadNv {
    XifNv info;
    NvDesc desc;
    std::optional<CpRef> as_cp;
};

class FileReader {
public:
    FileReader(Lines& r, XifFile& f) : r_(r), f_(f) {}

    void Records() {
        while (const Line* line = r_.Peek()) {
            const auto head = Words(line->text);
            if (head[0] == "VAR") Var();
            else if (head[0] == "FILE") File();
            else if (head[0] == "NVVAL") Nvval();
            else {
                r_.Next("a record");
                r_.Fail("VAR, FILE or NVVAL is expected, not \"" + std::string(line->text) + "\"");
            }
        }
        Finish();
    }

private:
    void Var() {
        const auto head = Words(r_.Next("VAR").text);
        if (head.size() != 6) r_.Fail("VAR needs a name, an index, two rates and an array size");
        const std::string name = Name(head[1]);
        const int64_t index = r_.Int(head[2], 0, kMaxNvs - 1, "a variable's index");
        r_.Int(head[3], 0, 255, "a variable's average rate");
        r_.Int(head[4], 0, 255, "a variable's maximum rate");
        const int64_t array = r_.Int(head[5], 0, 255, "a variable's array size");
        const int64_t elements = std::max<int64_t>(array, 1);
        if (static_cast<int64_t>(nvs_.size()) + elements > kMaxNvs || index + elements > kMaxNvs) {
            r_.Fail("more than 4096 variables");
        }
        for (int64_t element = 0; element < elements; ++element) {
            if (!indices_.insert(static_cast<int32_t>(index + element)).second) {
                r_.Fail("variable index " + std::to_string(index + element) + " is used twice");
            }
        }

        const auto flags = Words(r_.Next("the flags of " + name).text);
        if (flags.size() != kFlagCount) {
            r_.Fail("the flags of " + name + " must be 13 numbers, not " + std::to_string(flags.size()));
        }
        for (const auto& word : flags) r_.Int(word, 0, 255, "a flag");
        XifNv info;
        info.output = r_.Int(flags[kFlagDirection], 0, 1, "the direction flag (4th)") == 1;
        info.config = r_.Int(flags[kFlagConfig], 0, 1, "the configuration flag (13th)") == 1;

        const Line& sd = r_.Next("the self-documentation of " + name);
        std::optional<CpRef> as_cp;
        if (sd.text != "*") {
            info.self_doc = r_.Quoted(sd, "the self-documentation of " + name + " (or \"*\")");
            const std::string_view text = info.self_doc;
            if (text.starts_with("@")) Member(text, info);
            else if (text.starts_with("&")) as_cp = ParseCpRef(r_, text.substr(1), false, sd.number);
        }

        const auto type = Words(r_.Next("the type of " + name).text);
        if (type.size() != 3) r_.Fail("the type of " + name + " is written <type index> * <field count>");
        info.type = static_cast<int16_t>(r_.Int(type[0], 0, 32767, "a type index"));
        if (type[1] != "*") r_.Int(type[1], 0, 255, "the second word of a type");
        const int64_t count = r_.Int(type[2], 1, kMaxFields, "the number of fields");
        NvDesc desc;
        desc.type_id = info.type;
        desc.length = 0;
        in_bits_ = false;
        for (int64_t i = 0; i < count; ++i) Field(name, static_cast<int32_t>(i), info, desc);
        if (count == 1) desc.fields.clear();  // a plain value, not a structure
        info.length = desc.length;
        desc.format = FormatOf(desc.length, info.fields);
        desc.value.assign(static_cast<size_t>(desc.length), 0);

        for (int64_t element = 0; element < elements; ++element) {
            ReadNv nv{info, desc, as_cp};
            nv.info.index = static_cast<int32_t>(index + element);
            nv.info.name = nv.desc.name = array > 0 ? name + "[" + std::to_string(element) + "]" : name;
            nvs_.push_back(std::move(nv));
        }
    }

    std::string Name(std::string_view word) {
        if (word.size() > 64 || !std::all_of(word.begin(), word.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            })) {
            r_.Fail("\"" + std::string(word) + "\" is not a variable name");
        }
        if (!names_.insert(Lower(word)).second) r_.Fail("the variable \"" + std::string(word) + "\" is declared twice");
        return std::string(word);
    }

    void Member(std::string_view sd, XifNv& info) {
        const size_t mark = sd.find_first_of("|#");
        if (mark == std::string_view::npos) r_.Fail("\"@<object>|<member>\" is expected");
        const int64_t object = r_.Int(sd.substr(1, mark - 1), 0, kMaxObjects, "an object number");
        if (object >= static_cast<int64_t>(f_.interface.lmos.size())) {
            r_.Fail("object " + std::to_string(object) + " is not declared in the node's self-documentation");
        }
        std::string_view member = sd.substr(mark + 1);
        size_t digits = 0;
        while (digits < member.size() && std::isdigit(static_cast<unsigned char>(member[digits]))) ++digits;
        info.object = static_cast<int32_t>(object);
        info.member = static_cast<int32_t>(r_.Int(member.substr(0, digits), 0, 65535, "a member number"));
    }

    void Field(const std::string& name, int32_t i, XifNv& info, NvDesc& desc) {
        const auto words = Words(r_.Next("field " + std::to_string(i + 1) + " of " + name).text);
        if (words.size() != 5) r_.Fail("a field is 5 numbers: base, bit offset, size, signed, array size");
        XifField f;
        f.base = static_cast<int32_t>(r_.Int(words[0], 0, 4, "a field's base type"));
        f.bit_offset = static_cast<int32_t>(r_.Int(words[1], 0, 7, "a field's bit offset"));
        f.size = static_cast<int32_t>(r_.Int(words[2], 0, kMaxNvLength, "a field's size"));
        f.is_signed = r_.Int(words[3], 0, 1, "a field's sign") == 1;
        f.array = static_cast<int32_t>(r_.Int(words[4], 0, kMaxNvLength, "a field's array size"));
        FieldDesc fd;
        fd.name = "field" + std::to_string(i + 1);
        fd.is_signed = f.is_signed;
        if (f.base == kBaseBits) {
            if (f.size < 1 || f.bit_offset + f.size > 8 || f.array != 0) r_.Fail("a bit field must lie within one byte");
            // Bit fields share a byte until one starts at or before the end of the last.
            if (!in_bits_ || f.bit_offset < bits_end_) ++desc.length;
            bits_end_ = f.bit_offset + f.size;
            in_bits_ = true;
            fd.offset = desc.length - 1;
            fd.length = 1;
        } else {
            in_bits_ = false;
            int32_t element = f.base == kBaseLong ? 2 : 1;
            if (f.base == kBaseUnion) {
                if (f.size < 1) r_.Fail("a union needs its size in bytes");
                element = f.size;
            }
            fd.offset = desc.length;
            fd.length = element * std::max(f.array, 1);
            if (fd.length > kMaxNvLength) r_.Fail(name + " is longer than 228 bytes");
            desc.length += fd.length;
        }
        if (desc.length > kMaxNvLength) r_.Fail(name + " is longer than 228 bytes");
        // A member longer than a number can be is read with the whole value.
        if (fd.length <= 8) desc.fields.push_back(fd);
        info.fields.push_back(f);
    }

    void File() {
        const Line& line = r_.Next("FILE");
        const auto head = Words(line.text);
        if (head.size() < 4 || head.size() > 5) r_.Fail("FILE needs a kind and two or three numbers");
        for (size_t i = 2; i < head.size(); ++i) r_.Int(head[i], 0, 1 << 24, "a file's number");
        const std::string kind = Lower(head[1]);
        if (kind == "template") {
            if (template_line_ != 0) r_.Fail("FILE template is given twice");
            template_line_ = line.number;
            Template();
        }
        else if (kind == "value") FileBytes(line.number, values_, values_line_);
        else if (kind == "readonly") FileBytes(line.number, read_only_, read_only_line_);
        else Body([](const Line&) {});  // another file of the device: not part of the template
    }

    template <class F>
    void Body(F&& each) {
        while (const Line* line = r_.Peek()) {
            if (IsKeyword(line->text)) break;
            each(r_.Next("a line of the section"));
        }
    }

    void Template() {
        std::string pending;
        int pending_line = 0;
        bool first = true;
        Body([&](const Line& line) {
            std::string text;
            for (char c : line.text) {
                if (c != '"' && c != ' ' && c != '\t') text += c;
            }
            if (pending.empty()) pending_line = line.number;
            pending += text;
            size_t semi;
            while ((semi = pending.find(';')) != std::string::npos) {
                const std::string entry = pending.substr(0, semi);
                pending.erase(0, semi + 1);
                if (first && entry.find(',') == std::string::npos) {
                    first = false;  // the version of the template's layout
                } else if (!entry.empty()) {
                    first = false;
                    template_.push_back(ParseCpRef(r_, entry, true, pending_line));
                }
                pending_line = line.number;
            }
        });
        if (!pending.empty()) r_.Fail("the template's last entry does not end in \";\"");
    }

    void FileBytes(int line, std::vector<uint8_t>& out, int& out_line) {
        if (out_line != 0) r_.Fail("the file is given twice");
        out_line = line;
        Body([&](const Line& l) { Bytes(r_, l.text, out); });
    }

    void Nvval() {
        const Line& line = r_.Next("NVVAL");
        if (nvval_line_ != 0) r_.Fail("NVVAL is given twice");
        nvval_line_ = line.number;
        Body([&](const Line& l) { Bytes(r_, l.text, nvval_); });
    }

    // Values, places and properties once every record is read.
    void Finish() {
        NvValues();
        for (auto& nv : nvs_) {
            f_.variables.push_back(nv.info);
            if (nv.as_cp) continue;
            auto& slot = Slot(nv.info.object);
            places_[nv.info.index] = {nv.info.object, slot.size()};
            slot.push_back(nv.desc);
        }
        for (auto& nv : nvs_) {
            if (!nv.as_cp) continue;
            CpDesc cp;
            cp.name = nv.info.name;
            cp.scope = nv.as_cp->scope;
            cp.type_index = nv.as_cp->type;
            cp.element_length = nv.desc.length;
            cp.format = nv.desc.format;
            cp.value = nv.desc.value;
            Attach(*nv.as_cp, cp);
        }
        TemplateValues();
    }

    void NvValues() {
        size_t needed = 0;
        for (const auto& nv : nvs_) needed += nv.info.config ? nv.desc.value.size() : 0;
        if (nvval_line_ == 0) return;  // the configuration variables start at zero
        if (nvval_.size() != needed) {
            throw XifError(nvval_line_, "NVVAL holds " + ByteCount(nvval_.size()) + " where the configuration variables need " +
                                            ByteCount(needed));
        }
        size_t at = 0;
        for (auto& nv : nvs_) {
            if (!nv.info.config) continue;
            std::copy_n(nvval_.begin() + static_cast<std::ptrdiff_t>(at), nv.desc.value.size(), nv.desc.value.begin());
            at += nv.desc.value.size();
        }
    }

    void TemplateValues() {
        size_t writable = 0, constant = 0;
        for (const auto& ref : template_) {
            const size_t size = static_cast<size_t>(ref.size) * static_cast<size_t>(ref.dimension);
            ((ref.flags & kCpConstFlag) ? constant : writable) += size;
        }
        CheckFileSize("FILE value", values_, values_line_, writable);
        CheckFileSize("FILE readOnly", read_only_, read_only_line_, constant);
        size_t at_value = 0, at_const = 0;
        std::map<std::string, int> taken;
        for (const auto& ref : template_) {
            const bool is_const = (ref.flags & kCpConstFlag) != 0;
            const auto& bytes = is_const ? read_only_ : values_;
            size_t& at = is_const ? at_const : at_value;
            CpDesc cp;
            cp.name = (ref.scope == 0 ? "SCPT" : "UCPT") + std::to_string(ref.type);
            if (const int n = ++taken[cp.name]; n > 1) cp.name += "_" + std::to_string(n);
            cp.scope = ref.scope;
            cp.type_index = ref.type;
            cp.element_length = ref.size;
            cp.dimension = ref.dimension;
            cp.format = ref.size > 8 ? "RAW" : "UNSIGNED";
            const size_t size = static_cast<size_t>(ref.size) * static_cast<size_t>(ref.dimension);
            cp.value.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
            at += size;
            Attach(ref, cp);
        }
    }

    void CheckFileSize(const std::string& what, const std::vector<uint8_t>& bytes, int line, size_t needed) {
        if (bytes.size() == needed) return;
        if (line == 0) {
            throw XifError(template_line_, "the template's properties need " + ByteCount(needed) + " in " + what +
                                                       ", which the file lacks");
        }
        throw XifError(line, what + " holds " + ByteCount(bytes.size()) + " where the template's properties need " +
                                 ByteCount(needed));
    }

    std::vector<NvDesc>& Slot(int32_t object) {
        return object < 0 ? f_.interface.nvs : f_.interface.lmos[static_cast<size_t>(object)].nvs;
    }

    void Attach(const CpRef& ref, const CpDesc& cp) {
        if (ref.applies == 0) {
            f_.interface.cps.push_back(cp);
            return;
        }
        for (const int32_t n : ref.select) {
            if (ref.applies == 1) {
                if (n >= static_cast<int32_t>(f_.interface.lmos.size())) {
                    throw XifError(ref.line, "the property applies to object " + std::to_string(n) +
                                                 ", which the node's self-documentation does not declare");
                }
                f_.interface.lmos[static_cast<size_t>(n)].cps.push_back(cp);
                continue;
            }
            const auto place = places_.find(n);
            if (place == places_.end()) {
                throw XifError(ref.line, "the property applies to variable index " + std::to_string(n) +
                                             ", which the file does not declare");
            }
            auto& nv = Slot(place->second.first)[place->second.second];
            if (cp.type_index == kNvTypeCp && cp.scope == 0) nv.changeable = true;
            nv.cps.push_back(cp);
        }
    }

    Lines& r_;
    XifFile& f_;
    std::vector<ReadNv> nvs_;
    std::set<std::string> names_;
    std::set<int32_t> indices_;
    std::map<int32_t, std::pair<int32_t, size_t>> places_;    // variable index -> object, position
    bool in_bits_ = false;
    int32_t bits_end_ = 0;
    std::vector<CpRef> template_;
    std::vector<uint8_t> values_, read_only_, nvval_;
    int template_line_ = 0, values_line_ = 0, read_only_line_ = 0, nvval_line_ = 0;
};

}  // namespace

std::string ObjectNameOf(int32_t profile, int32_t index) {
    static const std::map<int32_t, const char*> names = {
        {0, "Node Object"},        {1010, "Light Sensor"},  {1060, "Occupancy Sensor"},
        {3200, "Switch"},          {3050, "Constant Light Controller"},
        {3071, "Occupancy Controller"}, {8500, "Room Control"},
    };
    const auto found = names.find(profile);
    if (found != names.end()) return found->second;
    return "LonMarkObject" + std::to_string(index);
}

XifFile ParseXif(std::string_view text) {
    Lines r(text);
    XifFile f;
    // The header runs to the first blank line; the program id follows it.
    while (!r.NextRaw("the blank line after the header").text.empty()) {
    }
    f.program_id = ProgramId(r);
    f.interface.program_id = f.program_id;
    int data_lines = 0;
    for (;;) {
        const Line& line = r.Next(data_lines == 0 ? "the node's data" : "the \"*\" after the node's data");
        if (line.text == "*") break;
        if (line.text.front() == '"') r.Fail("\"*\" is expected after the node's data");
        for (const auto& word : Words(line.text)) r.Int(word, -2147483648LL, 4294967295LL, "the node's data");
        ++data_lines;
    }
    if (data_lines == 0) r.Fail("the node's data is expected before \"*\"");
    f.self_doc = r.Quoted(r.Next("the node's self-documentation"), "the node's self-documentation");
    Objects(r, f.self_doc, f.interface);
    FileReader(r, f).Records();
    return f;
}

}  // namespace lns
