#include "framework/host/command_line.h"

#include "platform/runtime/text_case.h"

namespace host {

std::vector<CommandLinePiece> SplitCommandLine(std::string_view line) {
    std::vector<CommandLinePiece> pieces;
    size_t start = line.find('/');
    while (start != std::string_view::npos) {
        ++start;
        const size_t end = line.find('/', start);
        const std::string_view piece = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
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

}  // namespace host
