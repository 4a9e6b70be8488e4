#pragma once

#include <cstdint>
#include <string>

// The error manager's own texts, numbered from 1 and shifted by a language base (1000 English,
// 2000 German). A text may hold several pieces separated by "|".
namespace Resource {

// Piece `piece` (0 counts as 1) of text `id` in the language `language`; empty when there is no
// such text or piece.
std::string LoadResText(int32_t id, int32_t language, int16_t piece = 1);

}  // namespace Resource
