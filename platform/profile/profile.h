#pragma once

#include <chrono>
#include <string>
#include <vector>

// The private-profile functions: reading and writing entries of INI files.
//
// File format as read here:
// - Text is UTF-8, or Windows-1252 when the file is not valid UTF-8; a UTF-8 byte-order mark is
//   skipped. Lines end in CR LF or LF.
// - "[name]" starts a section (blanks around the line and the name do not count, text after the
//   "]" is ignored). "key=value" is an entry: key and value are cut at the first "=", without
//   the blanks around them. A line whose first character after blanks is ";" is a comment; a
//   line without "=" is no entry. Lines before the first section belong to no section.
// - Section names and keys match without regard to letter case. Of two sections with the same
//   name only the first is read (the second is neither read nor written); within a section the
//   first of two equal keys answers.
// - Values and sections come back whole, however long.
//
// File names may use "\" or "/" between folders. A missing or unreadable file reads as empty.
// Each file is parsed once per process and parsed again only when it has changed on disk. A
// write through these functions, in any process, is read at the next read; a change by another
// program within at most a tenth of a second (at once after Recheck).
namespace profile {

// The value of key in section, without blanks around it and without one pair of enclosing
// double quotes (quotes keep blanks at the ends of a value); default_value when there is no
// such entry.
std::string GetString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& default_value = "");

// The non-blank lines of the first section of that name, in file order: an entry as
// "key=value" (key and value without the blanks around them, the value as written, quotes
// included), a comment or a line without "=" as written without blanks around it. Empty when
// the section is missing.
std::vector<std::string> GetSection(const std::string& file, const std::string& section);

// Each section name once, as first written, in file order.
std::vector<std::string> GetSectionNames(const std::string& file);

// The next read of file looks at the file on disk, so that it sees a change another program
// made just now; other reads may answer from memory for a short while after such a change.
void Recheck(const std::string& file);

// Sets key in section to data, creating the file, the section and the key as needed; an empty
// data gives "key=" (nothing is deleted). The file is replaced as one step (a reader sees the
// old or the new content), and keeps its other lines byte for byte, its line endings (CR LF for
// a new file) and its encoding (a Windows-1252 file becomes UTF-8 only when data has a
// character the code page lacks). False when the folder is missing or not writable, and when
// the entry would not read back as written: a name empty or with blanks at its ends, a line
// break anywhere, a "]" in the section, a "=" in the key or a key starting with ";" or "[", or
// text that is not valid UTF-8. Writers in all processes take turns: a write waits for the
// one another process is making; when that one does not end within the write wait, the write
// raises 75 (the value is not written). A stale temporary copy of the file that a killed write
// left behind is removed.
bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& data);

// How long a write waits for another process's write of the same folder (10 s unless set).
void SetWriteWait(std::chrono::milliseconds wait);

}  // namespace profile
