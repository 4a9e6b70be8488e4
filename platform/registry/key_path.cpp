/*
 * Turns a registry key path into its components and back into text, and gives the case-folded
 * forms that serve as key identities. ParseKeyPath raises through Refuse on any empty or ".."
 * component, so every KeyPath it returns holds only usable components. The two-argument form joins
 * the key and the subkey before making the same checks. Text, Folded and FoldedParent all go
 * through Join, so they agree on separators.
 */
#include "platform/registry/key_path.h"

#include "platform/runtime/errors.h"
#include "platform/runtime/text_case.h"

namespace registry {

namespace {

constexpr char kSeparator = '\\';

[[noreturn]] void Refuse(std::string_view text, const std::string& why) {
    runtime::Raise(runtime::err::InvalidCall,
                   "Invalid registry key \"" + std::string(text) + "\": " + why, "registry");
}

// Joins the first count parts with "\". A count of 0 gives "", which is the form both of the root
// and of a first-level key's parent.
std::string Join(const std::vector<std::string>& parts, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += kSeparator;
        text += parts[i];
    }
    return text;
}

}  // namespace

std::string KeyPath::Text() const { return Join(components, components.size()); }

std::string KeyPath::Folded() const { return FoldCase(Text()); }

std::string KeyPath::FoldedParent() const {
    // For "A\B\C" this folds "A\B". A one-component path gives "", the same as the root's path.
    return components.empty() ? std::string() : FoldCase(Join(components, components.size() - 1));
}

KeyPath ParseKeyPath(std::string_view text) {
    KeyPath path;
    // Needed because the loop would read "" as one empty component and refuse the root.
    if (text.empty()) return path;
    size_t start = 0;
    while (true) {
        // For "a\b": end is 1, part is "a" and start becomes 2; then end is npos and part is "b".
        // A trailing "\" leaves an empty last part, which is refused.
        size_t end = text.find(kSeparator, start);
        std::string_view part =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty()) Refuse(text, "a key name is empty");
        if (part == "..") Refuse(text, "\"..\" is not a key name");
        path.components.emplace_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return path;
}

KeyPath ParseKeyPath(std::string_view key, std::string_view subkey) {
    // An empty key or subkey is skipped, so no stray "\" is made; ("", "") gives the root.
    if (subkey.empty()) return ParseKeyPath(key);
    if (key.empty()) return ParseKeyPath(subkey);
    std::string joined(key);
    joined += kSeparator;
    joined += subkey;
    return ParseKeyPath(joined);
}

std::string FoldCase(std::string_view text) { return runtime::LCase(text); }

}  // namespace registry
