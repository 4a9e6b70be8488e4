#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lns/description.h"

namespace lns {

// A device interface file in the text XIF layout that interface compilers write (format 4.x),
// read into a template description.
//
//   header        free text lines ("File: ...", "Copyright ...", "Run on ...") up to the first
//                 blank line;
//   program id    eight hexadecimal bytes separated by ":" ("90:00:0C:50:03:06:0A:01");
//   node data     lines of numbers (buffers, tags, clock: not kept), then a line "*";
//   node self-documentation
//                 a quoted string: "&<version>@<objects>;<comment>"; the objects are listed by
//                 functional profile and name ("0NodeObject,4[2Lamp,1010LightSensor"); "[n" after
//                 the profile declares n objects of it. Objects are numbered from 0 in this order.
//   VAR records   VAR <name> <index> <avg rate> <max rate> <array size>
//                 13 flags (the 4th is the direction: 0 input, 1 output; the 13th marks a
//                 configuration variable)
//                 the self-documentation: "*" for none, or a quoted string: "@<object>|<member>"
//                 (or "#<member>") puts the variable in that object; "&<applies>,<select>,
//                 <scope>\x<flags>,<type>" makes a configuration variable a property of the
//                 device (0), of objects (1) or of variables (2) by their numbers
//                 <type index> * <field count>, then per field
//                 <base> <bit offset> <bits or bytes> <signed> <array size>
//                 (base 0 char, 1 short, 2 long: 1, 1 and 2 bytes; 3 a bit field; 4 a union of
//                 the given bytes)
//   FILE template the properties kept in the device's files: "<applies>,<select>,<scope>
//                 \x<flags>,<type>,<size>[,<dimension>];" each; flag 0x04 keeps the value in the
//                 read-only file
//   FILE value / FILE readOnly
//                 the bytes of the template's properties, in its order
//   NVVAL         the bytes of the configuration variables, in file order
//
// A string longer than one line continues on lines that start with '"'. Anything else, a
// number out of range, an object or variable the file does not declare, or a file cut short
// raises XifError with the line and what was expected there.
struct XifField {
    int32_t base = 0;
    int32_t bit_offset = 0;
    int32_t size = 0;  // bits of a bit field, bytes of a union
    bool is_signed = false;
    int32_t array = 0;  // 0: one element
};

struct XifNv {
    std::string name;
    int32_t index = 0;
    bool output = false;
    bool config = false;  // a configuration variable: its initial value is in NVVAL
    int32_t object = -1;  // -1: the device's own
    int32_t member = 0;
    int16_t type = 0;     // the standard type number; 0 for a user type
    int32_t length = 0;
    std::string self_doc;
    std::vector<XifField> fields;
};

struct XifFile {
    std::string program_id;        // 16 hexadecimal characters, upper case
    std::string self_doc;          // the node's
    TemplateDesc interface;        // without a name: the importer gives it
    std::vector<XifNv> variables;  // in file order, array elements one by one
};

class XifError : public std::runtime_error {
public:
    XifError(int line, const std::string& reason);
    int line;
    std::string reason;
};

XifFile ParseXif(std::string_view text);

// The name of an object of a functional profile that the file leaves unnamed, as the
// catalogue of standard types calls it ("Node Object" for 0); other profiles get
// "LonMarkObject" and their index.
std::string ObjectNameOf(int32_t profile, int32_t index);

}  // namespace lns
