// Protocol texts carry what callers put into error descriptions: any bytes, any length. The
// printer wrap must take all of them and keep its promises: no text is lost or reordered, and
// a line is only longer than the page when it holds a single word.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "libs/errmng/print_wrap.h"

namespace {

size_t Columns(std::string_view text) {
    size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// The protocol's characters other than spaces and line ends, in order.
std::string Ink(std::string_view text) {
    std::string ink;
    for (char c : text) {
        if (c != ' ' && c != '\r' && c != '\n') ink += c;
    }
    return ink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string protocol(reinterpret_cast<const char*>(data), size);
    std::string printed_ink;
    for (const std::string& line : errmng::WrapForPrinter(protocol)) {
        if (line.empty()) std::abort();
        std::string_view text = line;
        bool continuation = text.substr(0, 20) == std::string(20, ' ') && text.size() > 20;
        std::string_view counted = continuation ? text.substr(20) : text;
        std::string_view trimmed = counted.substr(0, counted.find_last_not_of(' ') + 1);
        bool single_word = trimmed.find(' ') == std::string_view::npos;
        if (Columns(counted) > 73 && !single_word) std::abort();
        printed_ink += Ink(line);
    }
    if (printed_ink != Ink(protocol)) std::abort();
    return 0;
}
