#pragma once

#include <string_view>

namespace profile {

// What one line of an INI file is. Reading and rewriting a file both go by this one reading of
// a line, so that a write always finds the entry a read would answer.
enum class LineKind {
    Blank,    // nothing but blanks
    Comment,  // first character after blanks is ";"
    Section,  // "[" name "]", anything after the "]" ignored
    Entry,    // key "=" value
    Other,    // text without "=" (or a "[" without "]")
};

struct LineInfo {
    LineKind kind = LineKind::Blank;
    std::string_view text;   // the line without blanks around it
    std::string_view name;   // section name or key, without blanks around it
    std::string_view value;  // the entry's value, without blanks around it, quotes kept
};

// Blanks are spaces and tabs.
std::string_view TrimBlanks(std::string_view text);

// The value without one pair of enclosing double quotes; quoting is how a value keeps blanks
// at its ends.
std::string_view Unquote(std::string_view value);

// The views in the answer point into line.
LineInfo ClassifyLine(std::string_view line);

}  // namespace profile
