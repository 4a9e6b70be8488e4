#pragma once

#include <string>
#include <vector>

namespace errmng {

// The printer lines of a protocol: each protocol line is broken between words so that no printer
// line counts more than 73 characters, continuation lines are indented by 20 spaces (not
// counted), a word longer than a line stands unbroken on its own line, and empty lines print
// nothing.
std::vector<std::string> WrapForPrinter(const std::string& protocol);

}  // namespace errmng
