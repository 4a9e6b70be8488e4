#pragma once

#include <cstdint>
#include <optional>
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

// The leading number of a value (0 when it has none) as the type it goes into; nothing when it
// does not fit, so that the command is refused rather than run on a wrapped number.
std::optional<int16_t> CommandLineInteger(const std::string& value);
std::optional<int32_t> CommandLineLong(const std::string& value);

}  // namespace host
