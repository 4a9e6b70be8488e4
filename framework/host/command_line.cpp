/*
 * Splits a plug-in command line into "/KEY:value" pieces and reads a value's leading number as a
 * 16- or 32-bit integer, giving nothing when the number does not fit.
 */
#include "framework/host/command_line.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/text_case.h"

namespace host {

std::vector<CommandLinePiece> SplitCommandLine(std::string_view line) {
    std::vector<CommandLinePiece> pieces;
    // Text before the first "/" is skipped. For "prog /a:1:x /b", the pieces are key "A" with
    // value "1", then key "B" with an empty value.
    size_t start = line.find('/');
    while (start != std::string_view::npos) {
        ++start;
        const size_t end = line.find('/', start);
        const std::string_view piece = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An empty piece, from "//" or from a trailing "/", ends the reading.
        if (piece.empty()) break;
        const size_t colon = piece.find(':');
        CommandLinePiece result;
        result.Key = runtime::UCase(piece.substr(0, colon));
        if (colon != std::string_view::npos) {
            const std::string_view rest = piece.substr(colon + 1);
            result.Value = std::string(rest.substr(0, rest.find(':')));
        }
        pieces.push_back(std::move(result));
        start = end;
    }
    return pieces;
}

namespace {

template <class T, T (*Convert)(double)>
std::optional<T> LeadingNumber(const std::string& value) {
    try {
        // Val reads the leading number. If CInt or CLng cannot hold it, the AutomationError gives
        // nothing: "40000" fails as an integer but succeeds as a long.
        return Convert(runtime::Val(value));
    } catch (const runtime::AutomationError&) {
        return std::nullopt;
    }
}

int16_t ToInteger(double value) { return runtime::CInt(value); }
int32_t ToLong(double value) { return runtime::CLng(value); }

}  // namespace

std::optional<int16_t> CommandLineInteger(const std::string& value) { return LeadingNumber<int16_t, ToInteger>(value); }

std::optional<int32_t> CommandLineLong(const std::string& value) { return LeadingNumber<int32_t, ToLong>(value); }

}  // namespace host
