#include "platform/lns/xif_reader.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <cctype>

#include "platform/lns/text.h"
#include "platform/lns/value_format.h"

namespace lns {

XifError::XifError(int line_number, const std::string& why)
    : std::runtime_error("XIF line " + std::to_string(line_number) + ": " + why),
      line(line_number), reason(why) {}

namespace {

// Generous bounds that keep a hostile file from asking for huge amounts of memory.
constexpr int kMaxObjects = 1024;
constexpr int kMaxNvLength = 228;
constexpr int kMaxFields = 64;

std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < s.size()) {
        const size_t b = s.find_first_not_of(" \t", at);
        if (b == std::string_view::npos) break;
        size_t e = s.find_first_of(" \t", b);
        if (e == std::string_view::npos) e = s.size();
        out.push_back(s.substr(b, e - b));
        at = e;
    }
    return out;
}

std::optional<int64_t> Integer(std::string_view s) {
    int64_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

class Reader {
public:
    explicit Reader(std::string_view text) {
        size_t at = 0;
        int number = 0;
        while (at <= text.size()) {
            size_t e = text.find('\n', at);
            if (e == std::string_view::npos) e = text.size();
            ++number;
            const std::string_view line = Trim(text.substr(at, e - at));
            if (!line.empty() && line.substr(0, 2) != "//") lines_.push_back({number, line});
            at = e + 1;
        }
    }

    bool AtEnd() const { return at_ >= lines_.size(); }
    std::string_view Peek() const { return lines_[at_].text; }
    int Number() const { return AtEnd() ? (lines_.empty() ? 1 : lines_.back().number) : lines_[at_].number; }

    std::string_view Next(const char* what) {
        if (AtEnd()) Fail(std::string("the file ends before ") + what);
        last_ = lines_[at_].number;
        return lines_[at_++].text;
    }

    [[noreturn]] void Fail(const std::string& why) const { throw XifError(AtEnd() ? Number() : last_, why); }
    [[noreturn]] void FailHere(const std::string& why) const { throw XifError(last_, why); }

    int64_t Int(std::string_view word, int64_t low, int64_t high, const char* what) const {
        const auto v = Integer(word);
        if (!v || *v < low || *v > high) {
            FailHere(std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                     std::to_string(high));
        }
        return *v;
    }

    std::string_view Quoted(std::string_view line) const {
        if (line.size() < 2 || line.front() != '"' || line.back() != '"') {
            FailHere("a quoted self-documentation string is expected");
        }
        return line.substr(1, line.size() - 2);
    }

private:
    struct Line {
        int number;
        std::string_view text;
    };
    std::vector<Line> lines_;
    size_t at_ = 0;
    int last_ = 1;
};

std::string ProgramId(Reader& r) {
    const std::string_view line = r.Next("the program id");
    std::string id;
    size_t at = 0;
    for (int byte = 0; byte < 8; ++byte) {
        if (byte > 0) {
            if (at >= line.size() || line[at] != ':') r.FailHere("the program id must be 8 bytes like 90:00:0C:50:03:06:0A:01");
            ++at;
        }
        for (int digit = 0; digit < 2; ++digit, ++at) {
            if (at >= line.size() || !std::isxdigit(static_cast<unsigned char>(line[at]))) {
                r.FailHere("the program id must be 8 bytes like 90:00:0C:50:03:06:0A:01");
            }
            id += static_cast<char>(std::toupper(static_cast<unsigned char>(line[at])));
        }
    }
    if (at != line.size()) r.FailHere("the program id must be 8 bytes like 90:00:0C:50:03:06:0A:01");
    return id;
}

void Objects(Reader& r, std::string_view sd, TemplateDesc& t) {
    const size_t at = sd.find('@');
    if (at == std::string_view::npos) return;
    std::string_view list = sd.substr(at + 1);
    list = list.substr(0, list.find(';'));
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        const std::string_view entry = Trim(list.substr(start, comma - start));
        const size_t bracket = entry.find('[');
        const int64_t profile = r.Int(entry.substr(0, bracket), 0, 65535, "a functional profile");
        const int64_t count =
            bracket == std::string_view::npos ? 1 : r.Int(entry.substr(bracket + 1), 1, kMaxObjects, "an object count");
        if (static_cast<int64_t>(t.lmos.size()) + count > kMaxObjects) r.FailHere("too many LonMark objects");
        for (int64_t n = 0; n < count; ++n) {
            const int32_t index = static_cast<int32_t>(t.lmos.size());
            t.lmos.push_back({ObjectNameOf(static_cast<int32_t>(profile), index), index,
                              static_cast<int32_t>(profile), {}, {}});
        }
        start = comma + 1;
    }
}

class RecordReader {
public:
    RecordReader(Reader& r, XifFile& f) : r_(r), f_(f) {}

    void Var(const std::vector<std::string_view>& head) {
        if (head.size() != 6) r_.FailHere("VAR needs a name, an index, two rates and an array count");
        NvDesc nv;
        XifNv info;
        nv.name = info.name = Name(head[1]);
        info.index = static_cast<int32_t>(r_.Int(head[2], 0, 4095, "a variable index"));
        for (size_t i = 3; i < 6; ++i) r_.Int(head[i], 0, 255, "a rate or array count");
        const auto flags = Words(r_.Next("the variable's flags"));
        if (flags.size() < 2) r_.FailHere("the flags need at least priority and direction");
        for (const auto& word : flags) r_.Int(word, 0, 255, "a flag");
        info.output = r_.Int(flags[1], 0, 1, "the direction") == 1;
        nv.changeable = flags.size() > 4 && r_.Int(flags[4], 0, 1, "the changeable flag") == 1;
        info.object = MemberOf(r_.Quoted(r_.Next("the variable's self-documentation")));
        const auto type = Words(r_.Next("the variable's type"));
        if (type.size() != 3) r_.FailHere("the type line needs a type index, a record mark and a field count");
        nv.type_id = static_cast<int16_t>(r_.Int(type[0], 0, 32767, "a type index"));
        if (type[1] != "*") r_.Int(type[1], 0, 0, "the record mark");
        const int64_t fields = r_.Int(type[2], 1, kMaxFields, "the field count");
        int32_t length = 0;
        bool single_signed = false;
        for (int64_t i = 0; i < fields; ++i) {
            const auto field = Words(r_.Next("a field of the variable"));
            if (field.size() != 3) r_.FailHere("a field needs offset, length and sign");
            FieldDesc fd;
            fd.name = "field" + std::to_string(i + 1);
            fd.offset = static_cast<int32_t>(r_.Int(field[0], 0, kMaxNvLength - 1, "a field offset"));
            fd.length = static_cast<int32_t>(r_.Int(field[1], 1, 4, "a field length"));
            fd.is_signed = r_.Int(field[2], 0, 1, "a field sign") == 1;
            length = std::max(length, fd.offset + fd.length);
            if (length > kMaxNvLength) r_.FailHere("the variable is longer than 228 bytes");
            single_signed = fd.is_signed;
            if (fields > 1) nv.fields.push_back(fd);
        }
        nv.length = length;
        if (fields == 1 && single_signed) nv.format = "SIGNED";
        nv.value.assign(static_cast<size_t>(length), 0);
        nvs_[Lower(nv.name)] = {info.object, NvSlot(info.object).size()};
        NvSlot(info.object).push_back(std::move(nv));
        f_.variables.push_back(info);
    }

    void Cp(const std::vector<std::string_view>& head) {
        if (head.size() != 7) r_.FailHere("CP needs a name, type index, scope, element length, dimension and format");
        CpDesc cp;
        cp.name = Name(head[1]);
        cp.type_index = static_cast<int32_t>(r_.Int(head[2], 0, 65535, "a type index"));
        cp.scope = static_cast<int32_t>(r_.Int(head[3], 0, 6, "a scope"));
        cp.element_length = static_cast<int32_t>(r_.Int(head[4], 1, 255, "an element length"));
        cp.dimension = static_cast<int32_t>(r_.Int(head[5], 1, 255, "a dimension"));
        try {
            cp.format = std::string(FormatName(ParseFormat(head[6])));
        } catch (const std::exception&) {
            r_.FailHere("unknown value format \"" + std::string(head[6]) + "\"");
        }
        const std::string_view applies = r_.Quoted(r_.Next("what the property applies to"));
        const auto bytes = Words(r_.Next("the property's value"));
        if (bytes.size() != static_cast<size_t>(cp.element_length * cp.dimension)) {
            r_.FailHere("the value needs " + std::to_string(cp.element_length * cp.dimension) + " bytes");
        }
        for (const auto& b : bytes) cp.value.push_back(static_cast<uint8_t>(r_.Int(b, 0, 255, "a byte")));
        Attach(applies, std::move(cp));
    }

private:
    static std::string Lower(std::string_view s) {
        std::string out(s);
        for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }

    std::string Name(std::string_view word) {
        if (word.size() > 64 || !std::all_of(word.begin(), word.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
            })) {
            r_.FailHere("\"" + std::string(word) + "\" is no name");
        }
        if (!names_.insert(Lower(word)).second) r_.FailHere("\"" + std::string(word) + "\" is declared twice");
        return std::string(word);
    }

    int32_t ObjectIndex(std::string_view digits) {
        const int64_t index = r_.Int(digits, 0, kMaxObjects, "an object index");
        if (index >= static_cast<int64_t>(f_.interface.lmos.size())) {
            r_.FailHere("object " + std::to_string(index) + " is not declared");
        }
        return static_cast<int32_t>(index);
    }

    int32_t MemberOf(std::string_view sd) {
        if (sd.empty() || sd.front() != '@') return -1;
        const size_t mark = sd.find_first_of("|#");
        if (mark == std::string_view::npos) r_.FailHere("\"@<object>|<member>\" is expected");
        const int32_t object = ObjectIndex(sd.substr(1, mark - 1));
        std::string_view member = sd.substr(mark + 1);
        member = member.substr(0, member.find_first_of(";&"));
        r_.Int(member, 0, 65535, "a member number");
        return object;
    }

    std::vector<NvDesc>& NvSlot(int32_t object) {
        return object < 0 ? f_.interface.nvs : f_.interface.lmos[static_cast<size_t>(object)].nvs;
    }

    void Attach(std::string_view applies, CpDesc cp) {
        if (applies.empty()) {
            f_.interface.cps.push_back(std::move(cp));
            return;
        }
        if (applies.front() != '@') r_.FailHere("\"@<object>\" or \"@<object>|<variable>\" is expected");
        const size_t bar = applies.find('|');
        const int32_t object = ObjectIndex(applies.substr(1, bar == std::string_view::npos ? bar : bar - 1));
        auto& lmo = f_.interface.lmos[static_cast<size_t>(object)];
        if (bar == std::string_view::npos) {
            lmo.cps.push_back(std::move(cp));
            return;
        }
        const auto found = nvs_.find(Lower(applies.substr(bar + 1)));
        if (found == nvs_.end() || found->second.first != object) {
            r_.FailHere("object " + std::to_string(object) + " has no variable \"" +
                        std::string(applies.substr(bar + 1)) + "\"");
        }
        lmo.nvs[found->second.second].cps.push_back(std::move(cp));
    }

    Reader& r_;
    XifFile& f_;
    std::set<std::string> names_;
    std::map<std::string, std::pair<int32_t, size_t>> nvs_;  // variable -> object, position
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
    Reader r(text);
    XifFile f;
    while (r.Next("the \"*\" that ends the header") != "*") {
    }
    f.program_id = ProgramId(r);
    f.interface.program_id = f.program_id;
    for (;;) {
        const std::string_view line = r.Next("the node's self-documentation");
        if (!line.empty() && line.front() == '"') {
            Objects(r, r.Quoted(line), f.interface);
            break;
        }
        for (const auto& word : Words(line)) r.Int(word, -2147483648LL, 2147483647LL, "node data");
    }
    if (r.AtEnd()) return f;
    if (r.Next("the records") != "*") r.FailHere("\"*\" must follow the node's self-documentation");
    RecordReader records(r, f);
    while (!r.AtEnd()) {
        const auto head = Words(r.Next("a record"));
        if (head[0] == "VAR") records.Var(head);
        else if (head[0] == "CP") records.Cp(head);
        else r.FailHere("a VAR or CP record is expected");
    }
    return f;
}

}  // namespace lns
