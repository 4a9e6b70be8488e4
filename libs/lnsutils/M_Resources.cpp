/*
 * Loads the library's texts by id plus the calling thread's language offset, picks one ¦-separated
 * piece and turns each ¶ into CR LF. The offset, the tool-tip switch and the tokenizer are
 * thread-local, so each thread keeps its own language.
 */
#include "libs/lnsutils/M_Resources.h"

#include <limits>

#include "libs/utilities/StringTokenizer.h"
#include "string_tables/lnsutils_texts.h"

namespace M_Resources {
inline namespace kd_lnsutils {
namespace {

constexpr std::string_view kPieceSeparator = "\u00A6";  // ¦
constexpr std::string_view kLineBreakMark = "\u00B6";   // ¶

const StringTokenizer& Tokenizer() {
    thread_local const StringTokenizer tokenizer;
    return tokenizer;
}

}  // namespace

int16_t& gintLanguageOffset() {
    thread_local int16_t offset = 0;
    return offset;
}

bool& gblnToolTips() {
    thread_local bool tool_tips = false;
    return tool_tips;
}

std::string gLoadResString(int16_t id, int16_t& piece) {
    if (piece == 0) piece = 1;
    // The sum is taken in 32 bits so the range test can see an overflow: id 32000 with offset 1000
    // gives 33000 and so the empty text.
    int32_t number = int32_t{id} + gintLanguageOffset();
    if (number < std::numeric_limits<int16_t>::min() || number > std::numeric_limits<int16_t>::max()) return {};
    auto text = string_tables::lnsutils_texts().Find(number);
    if (!text) return {};
    std::string result = Tokenizer().GetToken(*text, piece, kPieceSeparator);
    for (auto at = result.find(kLineBreakMark); at != std::string::npos; at = result.find(kLineBreakMark)) {
        result.replace(at, kLineBreakMark.size(), "\r\n");
    }
    return result;
}

std::string gLoadResString(int16_t id) {
    int16_t piece = 1;
    return gLoadResString(id, piece);
}

}  // namespace kd_lnsutils
}  // namespace M_Resources
