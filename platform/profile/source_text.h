#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace profile {

// One line of a file as it is stored: its bytes and the line ending that follows them ("\r\n",
// "\n", or nothing on a last line without one).
struct RawLine {
    std::string_view body;
    std::string_view ending;
};

// A file's bytes cut into lines, with what is needed to read them and to write them back in
// the same form: the byte-order mark, and whether the bytes are UTF-8 or Windows-1252 (decided
// for the whole file, as a reader decides it).
struct SourceText {
    std::string_view bom;
    bool utf8 = true;
    std::vector<RawLine> lines;

    // The line's text as UTF-8.
    std::string Decode(const RawLine& line) const;
    // The same without a copy where the file is UTF-8; scratch holds a decoded line.
    std::string_view Text(const RawLine& line, std::string& scratch) const;
};

// The views in the answer point into bytes.
SourceText SplitSource(std::string_view bytes);

}  // namespace profile
