#include "platform/forms/property_bag.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/forms/std_font.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_case.h"

namespace forms {

using runtime::Variant;

namespace {

bool SameName(std::string_view a, std::string_view b) { return runtime::SameText(a, b); }

// A stored value equals its default when both are the same number, text or font.
bool SameValue(const Variant& a, const Variant& b) {
    if (a.IsObject() || b.IsObject()) {
        if (!a.IsObject() || !b.IsObject()) return false;
        auto fa = std::dynamic_pointer_cast<StdFont>(a.ToObject());
        auto fb = std::dynamic_pointer_cast<StdFont>(b.ToObject());
        return fa && fb && fa->Value() == fb->Value();
    }
    if (a.kind() == Variant::Kind::String || b.kind() == Variant::Kind::String)
        return a.kind() == b.kind() && a.ToString() == b.ToString();
    return a == b;
}

std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

[[noreturn]] void BadLine(std::size_t number, std::string_view why) {
    runtime::Raise(runtime::err::TypeMismatch,
                   "Property bag line " + std::to_string(number) + ": " + std::string(why));
}

std::string Unescape(std::string_view text, std::size_t line) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) BadLine(line, "a text ends in a lone backslash");
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            default: BadLine(line, "unknown escape in a text");
        }
    }
    return out;
}

template <class T>
T Number(std::string_view text, std::size_t line) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) BadLine(line, "not a number");
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) BadLine(line, "not a finite number");
    }
    return value;
}

std::string NumberText(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

std::string FontText(const Font& font) {
    return Escape(font.Name) + "|" + NumberText(font.Size) + "|" + (font.Bold ? "1" : "0") +
           (font.Italic ? "1" : "0") + (font.Underline ? "1" : "0");
}

Font ReadFont(std::string_view text, std::size_t line) {
    // Read from the end: the name may hold bars of its own.
    const auto last = text.rfind('|');
    const auto bar = last == std::string_view::npos || last == 0 ? std::string_view::npos : text.rfind('|', last - 1);
    if (bar == std::string_view::npos) BadLine(line, "a font is name|size|flags");
    Font font;
    font.Name = Unescape(text.substr(0, bar), line);
    font.Size = Number<float>(text.substr(bar + 1, last - bar - 1), line);
    if (font.Size <= 0.0f || font.Size > 2048.0f) BadLine(line, "a font size out of range");
    const std::string_view flags = text.substr(last + 1);
    if (flags.size() != 3 || flags.find_first_not_of("01") != std::string_view::npos)
        BadLine(line, "font flags are three digits 0 or 1");
    font.Bold = flags[0] == '1';
    font.Italic = flags[1] == '1';
    font.Underline = flags[2] == '1';
    return font;
}

std::string KindAndValue(const Variant& value) {
    switch (value.kind()) {
        case Variant::Kind::Boolean: return std::string("Boolean\t") + (value.ToBool() ? "1" : "0");
        case Variant::Kind::Byte:
        case Variant::Kind::Integer:
        case Variant::Kind::Long: return "Long\t" + std::to_string(value.ToInt32());
        case Variant::Kind::Single: return "Single\t" + NumberText(value.ToSingle());
        case Variant::Kind::Double: return "Double\t" + NumberText(value.ToDouble());
        case Variant::Kind::String: return "String\t" + Escape(value.ToString());
        case Variant::Kind::Object:
            if (auto font = std::dynamic_pointer_cast<StdFont>(value.ToObject())) return "Font\t" + FontText(font->Value());
            break;
        default: break;
    }
    runtime::Raise(runtime::err::TypeMismatch, "A property bag keeps numbers, texts and fonts only");
}

Variant ReadValue(std::string_view kind, std::string_view text, std::size_t line) {
    if (kind == "Boolean") {
        if (text != "0" && text != "1") BadLine(line, "a Boolean is 0 or 1");
        return Variant(text == "1");
    }
    if (kind == "Long") return Variant(Number<int32_t>(text, line));
    if (kind == "Single") return Variant(Number<float>(text, line));
    if (kind == "Double") return Variant(Number<double>(text, line));
    if (kind == "String") return Variant(Unescape(text, line));
    if (kind == "Font") return Variant(std::make_shared<StdFont>(ReadFont(text, line)));
    BadLine(line, "unknown kind " + std::string(kind));
}

}  // namespace

Variant PropertyBag::ReadProperty(std::string_view name, const Variant& default_value) const {
    for (const auto& [stored, value] : values_)
        if (SameName(stored, name)) return value;
    return default_value;
}

void PropertyBag::WriteProperty(std::string_view name, const Variant& value, const Variant& default_value) {
    KindAndValue(value);  // refuses what the bag cannot keep before anything changes
    auto it = std::find_if(values_.begin(), values_.end(), [&](const auto& e) { return SameName(e.first, name); });
    if (SameValue(value, default_value)) {
        if (it != values_.end()) values_.erase(it);
        return;
    }
    // A font is kept as it is now, not as the object a control goes on changing.
    Variant kept = value;
    if (auto font = std::dynamic_pointer_cast<StdFont>(value.IsObject() ? value.ToObject() : nullptr))
        kept = Variant(std::make_shared<StdFont>(font->Value()));
    if (it != values_.end())
        it->second = std::move(kept);
    else
        values_.emplace_back(std::string(name), std::move(kept));
}

std::vector<std::string> PropertyBag::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : values_) names.push_back(entry.first);
    return names;
}

std::string PropertyBag::ToText() const {
    std::string text;
    for (const auto& [name, value] : values_) text += Escape(name) + "\t" + KindAndValue(value) + "\n";
    return text;
}

PropertyBag PropertyBag::FromText(std::string_view text) {
    PropertyBag bag;
    std::size_t number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const auto first = line.find('\t');
        const auto second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (second == std::string_view::npos) BadLine(number, "not name, kind and value");
        const std::string name = Unescape(line.substr(0, first), number);
        if (name.empty()) BadLine(number, "a value without a name");
        Variant value = ReadValue(line.substr(first + 1, second - first - 1), line.substr(second + 1), number);
        auto it = std::find_if(bag.values_.begin(), bag.values_.end(), [&](const auto& e) { return SameName(e.first, name); });
        if (it != bag.values_.end())
            it->second = std::move(value);
        else
            bag.values_.emplace_back(name, std::move(value));
    }
    return bag;
}

}  // namespace forms
