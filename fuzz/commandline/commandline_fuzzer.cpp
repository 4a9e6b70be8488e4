// A plug-in's command line is written by whoever starts it: every line must split into pieces
// that keep the reading rules, and every value must read as a number that fits or as none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/host/command_line.h"
#include "platform/runtime/text_case.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const auto pieces = host::SplitCommandLine(line);
    size_t text = 0;
    for (const auto& piece : pieces) {
        Check(piece.Key.find('/') == std::string::npos && piece.Value.find('/') == std::string::npos);
        Check(piece.Key.find(':') == std::string::npos && piece.Value.find(':') == std::string::npos);
        Check(piece.Key == runtime::UCase(piece.Key));
        Check(!piece.Key.empty() || !piece.Value.empty() || line.find("/:") != std::string::npos);
        text += piece.Key.size() + piece.Value.size();
        (void)host::CommandLineInteger(piece.Value);
        (void)host::CommandLineLong(piece.Value);
    }
    Check(text <= line.size() * 4);  // upper-casing may grow a character, never more
    if (line.find('/') == std::string::npos) Check(pieces.empty());
    return 0;
}
