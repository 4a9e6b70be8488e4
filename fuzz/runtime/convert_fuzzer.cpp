// Arbitrary text through the conversions of outside text: every input ends in a value or an
// automation error, never a crash or undefined behaviour.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/convert.h"
#include "platform/runtime/variant.h"

namespace {

template <class Action>
void Try(Action action) {
    try {
        action();
    } catch (const runtime::AutomationError&) {
    }
}

// The input is "text", "text\0pattern" or "text\0pattern\0separator".
struct Input {
    std::string_view text, pattern;
    char separator = '.';
};

Input Split(std::string_view data) {
    Input input;
    size_t first = data.find('\0');
    input.text = data.substr(0, first);
    if (first == std::string_view::npos) return input;
    std::string_view rest = data.substr(first + 1);
    size_t second = rest.find('\0');
    input.pattern = rest.substr(0, second);
    if (second != std::string_view::npos && second + 1 < rest.size())
        input.separator = rest[second + 1];
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    runtime::SetDecimalSeparator('.');
    Try([&] { runtime::SetDecimalSeparator(input.separator); });

    double number = 0;
    Try([&] {
        number = runtime::Val(input.text);
        if (!std::isfinite(number)) __builtin_trap();
    });
    Try([&] { runtime::CInt(number); });
    Try([&] { runtime::CLng(number); });
    Try([&] { runtime::CByte(number); });
    Try([&] { runtime::Round(number, static_cast<int>(input.pattern.size()) - 2); });
    Try([&] { runtime::ParseNumber(input.text); });

    runtime::Variant text{input.text};
    Try([&] { text.ToInt16(); });
    Try([&] { text.ToInt32(); });
    Try([&] { text.ToByte(); });
    Try([&] { text.ToSingle(); });
    Try([&] { text.ToBool(); });
    Try([&] { runtime::Variant(text.ToDouble()).ToString(); });

    // Val gives finite values only, but a Single cannot hold them all.
    float single = std::fabs(number) < 3e38 ? static_cast<float>(number) : 0.0f;
    int year = std::fabs(number) < 1e9 ? static_cast<int>(number) : 0;
    Try([&] { runtime::Format(number, input.pattern); });
    Try([&] { runtime::Format(single, input.pattern); });
    Try([&] { runtime::Format(runtime::DateTime{year, 12, 31, 23, 59, 59, 0}, input.pattern); });
    Try([&] { runtime::DateSerial(runtime::DateTime{year, year, year, 0, 0, 0, 0}); });
    runtime::SingleText(single);
    runtime::DoubleText(number);
    runtime::UCase(input.text);
    return 0;
}
