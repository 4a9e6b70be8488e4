#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/variant.h"

namespace forms {

// Where a container keeps the persisted properties of a control: named values, each read with
// the default that stands for a missing name. Names are compared without regard to letter case.
// A value equal to its default is not stored, so a bag holds only what differs from the design.
//
// Values are Booleans, numbers, texts and fonts (StdFont); anything else raises 13.
class PropertyBag {
public:
    runtime::Variant ReadProperty(std::string_view name, const runtime::Variant& default_value = {}) const;
    void WriteProperty(std::string_view name, const runtime::Variant& value,
                       const runtime::Variant& default_value = {});

    // The stored names, in the order they were first written.
    std::vector<std::string> Names() const;

    // The bag as text, one value a line: name, kind and value separated by tabs, with tabs,
    // line ends and backslashes in texts written as \t, \r, \n and \\.
    std::string ToText() const;
    // A bag from that text. A line that is not name, kind and value, an unknown kind or a value
    // that does not read as its kind raises 13, naming the line; nothing is half read.
    static PropertyBag FromText(std::string_view text);

private:
    std::vector<std::pair<std::string, runtime::Variant>> values_;
};

}  // namespace forms
