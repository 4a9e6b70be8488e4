#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace profile {

// Whether section, key and data can be written so that a later read gives them back: valid
// UTF-8, no line breaks; names not empty and without blanks at their ends; no "]" in a section
// name; no "=" in a key, nor a key starting with ";" or "[" (it would read as a comment or a
// section line).
bool IsWritableEntry(std::string_view section, std::string_view key, std::string_view data);

// The file's bytes with the entry set: the first such entry of the first such section gets the
// new value (its key keeps its spelling); a missing key goes after the last line of the section;
// a missing section goes to the end. Every other line keeps its bytes; line endings follow the
// file (CR LF for a file without any) and so does the encoding: a Windows-1252 file stays so
// unless the new text has a character it cannot hold, when the whole file becomes UTF-8.
// Nothing when IsWritableEntry refuses the entry.
std::optional<std::string> SetEntry(std::string_view bytes, std::string_view section,
                                    std::string_view key, std::string_view data);

}  // namespace profile
