/*
 * Looks up the manager's texts in a numeric string table by id plus language base and returns one
 * "|"-separated piece.
 */
#include "libs/errmng/resource.h"

#include <limits>

#include "libs/utilities/StringTokenizer.h"
#include "string_tables/errmng_texts.h"

namespace Resource {

std::string LoadResText(int32_t id, int32_t language, int16_t piece) {
    int64_t number = int64_t{id} + language;
    // Sums outside 0 to 65535 give an empty text; id 1 with language 2000 looks up 2001.
    if (number < 0 || number > std::numeric_limits<uint16_t>::max()) return {};
    auto text = string_tables::errmng_texts().Find(static_cast<int32_t>(number));
    if (!text) return {};
    static const StringTokenizer tokenizer;
    return tokenizer.GetToken(*text, piece == 0 ? int16_t{1} : piece, "|");
}

}  // namespace Resource
