// Outside text reaches the tokenizer from INI files, registry values, typed input and the byte
// texts of devices: every input must end in a result or an AutomationError, and the results
// must keep the rules the callers build on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "libs/utilities/StringTokenizer.h"
#include "platform/runtime/errors.h"

namespace {

size_t CountTokens(std::string_view byte_text) {
    size_t count = 1;
    for (char c : byte_text) count += c == '\t';
    return count;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

void Exercise(uint8_t op, int16_t n, std::string_view text, std::string_view separator) {
    const StringTokenizer tokenizer;
    switch (op % 6) {
        case 0: {
            // The pieces joined again at the separator give the text back.
            if (separator.empty()) break;
            std::string joined;
            for (int16_t i = 1; i <= 200; ++i) {
                const std::string piece = tokenizer.GetToken(text, i, separator);
                const std::string from_end = tokenizer.GetTokenFromEnd(text, i, separator);
                (void)from_end;
                if (i > 1) joined += separator;
                joined += piece;
                if (joined.size() >= text.size()) break;
            }
            if (joined.size() == text.size()) Check(joined == text);
            tokenizer.GetToken(text, n, separator);
            tokenizer.GetTokenFromEnd(text, n, separator);
            break;
        }
        case 1:
            tokenizer.FillPlaceholders(text, {runtime::Variant(std::string(separator)), runtime::Variant(n),
                                              runtime::Variant("%1")});
            break;
        case 2:
            tokenizer.NormalizeNumberText(text);
            break;
        case 3: {
            const int64_t number = tokenizer.RawBytesToNumber(text, n);
            Check(number >= 0 && number < (int64_t{1} << (8 * n)));
            Check(tokenizer.RawBytesToNumber(tokenizer.FormatRawBytes(number, n), n) == number);
            break;
        }
        case 4: {
            const std::string bytes = tokenizer.TextToRawBytes(text, n, 0);
            if (n > 0) Check(CountTokens(bytes) == static_cast<size_t>(n));
            const std::string back = tokenizer.RawBytesToText(bytes);
            Check(tokenizer.TextToRawBytes(back, n, 0) == bytes);
            break;
        }
        case 5:
            tokenizer.RawBytesToText(text);
            tokenizer.FormatRawBytes(static_cast<int64_t>(static_cast<int32_t>(n) * 65599), n % 6, n & 1);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const uint8_t op = data[0];
    const auto n = static_cast<int16_t>(static_cast<int8_t>(data[1]));
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    // The text ends at the first NUL; what follows is the separator.
    const size_t cut = rest.find('\0');
    const std::string_view text = rest.substr(0, cut);
    const std::string_view separator = cut == std::string_view::npos ? "," : rest.substr(cut + 1);
    try {
        Exercise(op, n, text, separator);
    } catch (const runtime::AutomationError&) {
    }
    return 0;
}
