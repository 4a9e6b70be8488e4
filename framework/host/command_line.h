#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// One "/KEY:value" piece of a plug-in's command line.
struct CommandLinePiece {
    std::string Key;    // upper-cased
    std::string Value;  // up to a second ":", untrimmed; empty without ":"
};

// The pieces after the first "/", in order, up to the first empty piece: the text before the
// first "/" is the program's and is not read, and "//" ends the reading.
std::vector<CommandLinePiece> SplitCommandLine(std::string_view line);

}  // namespace host
