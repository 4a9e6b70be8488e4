#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace registry {

// A key path taken apart: "SOFTWARE\kivon\Demo" has three components. The empty path is the
// hive root. Keys are the same whatever the letter case, so every lookup uses the folded form.
struct KeyPath {
    std::vector<std::string> components;  // as the caller wrote them

    bool IsRoot() const { return components.empty(); }
    size_t Depth() const { return components.size(); }
    // The path with "\" between the components, in the caller's case.
    std::string Text() const;
    // The same, case-folded: the identity of the key.
    std::string Folded() const;
    // The folded path of the parent key ("" for a first-level key).
    std::string FoldedParent() const;
};

// Splits a key path at "\", the only separator. Raises runtime::err::InvalidCall for an empty
// component (a leading, trailing or doubled "\") or a ".." component. The empty text is the root.
KeyPath ParseKeyPath(std::string_view text);

// Joins a key and an optional subkey below it ("" means the key itself), then parses the result.
KeyPath ParseKeyPath(std::string_view key, std::string_view subkey);

// Letter case folded for comparison, by the run-time's rule (runtime::LCase): ASCII letters and
// the Latin-1 letters (A-umlaut and the like) become lower case; every other byte stays, so any
// UTF-8 text folds to valid UTF-8. Stored keys depend on it, so the rule must not drift.
std::string FoldCase(std::string_view text);

}  // namespace registry
