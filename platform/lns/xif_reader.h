#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lns/description.h"

namespace lns {

// A device interface file in the text XIF layout, read into a template description.
//
// What is read (blank lines and lines starting with "//" are ignored everywhere):
//   header      free text lines ("File: ...", "Copyright ...", "Run on ...") up to the first
//               line that is a single "*";
//   program id  eight hexadecimal bytes separated by ":" ("90:00:0C:50:03:06:0A:01");
//   node data   lines of whitespace-separated numbers (buffers, tags, clock: not kept);
//   node self-documentation, one quoted line "&<version>@<objects>;<comment>": the LonMark
//               objects, comma-separated, each a functional profile number, "[n" after it for
//               n objects of that profile; objects are numbered from 0 in this order;
//   records     after the next "*", one after the other:
//     VAR <name> <index> <avg rate> <max rate> <array count>
//     <flags: priority direction service auth changeable ...>   (direction 0 input, 1 output;
//                                                                changeable type 1 at flag 5)
//     "<self-documentation>"          "@<object>|<member>" or "@<object>#<member>" puts the
//                                     variable in that object; anything else leaves it the
//                                     device's own
//     <type index> <* or 0> <field count>
//     <offset> <length> <signed 0/1>   once per field; the variable is as long as its fields
//
//     CP <name> <type index> <scope> <element length> <dimension> <format>
//     "<applies to>"                  "" the device, "@<object>" an object,
//                                     "@<object>|<variable name>" a variable of the object
//     <default value: element length * dimension decimal bytes>
//
// Any other line, a number out of range, a duplicate name, an object or variable that the
// file does not declare, or a file cut short raises XifError with the line.
struct XifNv {
    std::string name;
    int32_t index = 0;
    bool output = false;
    int32_t object = -1;  // -1: the device's own
};

struct XifFile {
    std::string program_id;        // 16 hexadecimal characters, upper case
    TemplateDesc interface;        // without a name: the importer gives it
    std::vector<XifNv> variables;  // in file order, with their directions
};

class XifError : public std::runtime_error {
public:
    XifError(int line, const std::string& reason);
    int line;
    std::string reason;
};

XifFile ParseXif(std::string_view text);

// The name of a LonMark object of a functional profile, as the catalogue of standard types
// calls it ("Node Object" for 0); other profiles get "LonMarkObject" and their index.
std::string ObjectNameOf(int32_t profile, int32_t index);

}  // namespace lns
