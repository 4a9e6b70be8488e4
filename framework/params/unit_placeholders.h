#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Binds the unit placeholders of a message to the number before them, before the placeholders
// are filled: the blank before each one becomes a no-break space, so a window that wraps the
// message never leaves a unit alone at the start of a line; with an empty unit the blank goes,
// so no doubled blank and no blank before a full stop is left.
namespace unit_placeholders {

// `placeholders` are the numbers n of the "%n" that take the unit.
std::string Bind(std::string_view text, std::initializer_list<int> placeholders, std::string_view unit);

}  // namespace unit_placeholders
