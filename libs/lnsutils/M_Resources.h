#pragma once

#include <cstdint>
#include <string>

// The library's texts and its per-thread language. Text ids are the English ones (1000 ...); the
// language offset (0 English, 1000 German) is added to every id. The inline namespace keeps these
// apart from the plug-in programs' own M_Resources, which a program links beside this library.
namespace M_Resources {
inline namespace kd_lnsutils {

// The language offset of the calling thread; every object of the library on that thread
// shares it. Starts at 0 (English).
int16_t& gintLanguageOffset();

// Whether tool tips are loaded. Nothing in the library sets it, so it stays False.
bool& gblnToolTips();

// Piece `piece` (split at "¦"; 0 counts as 1 and is written back as 1) of the text `id` plus the
// language offset, with every "¶" turned into a line break (CR LF). A missing text, a missing
// piece or an id that overflows 16 bits with the offset gives the empty text. Never raises.
std::string gLoadResString(int16_t id, int16_t& piece);
std::string gLoadResString(int16_t id);

}  // namespace kd_lnsutils
}  // namespace M_Resources

namespace forms {
class Form;
}

namespace M_Resources {
inline namespace kd_lnsutils {

// Sets the captions of a form and its controls from the text ids in their tags ("id" or
// "id/tooltip-id"); tab captions, list-view column headers and menu tools likewise. Tool tips are
// emptied, since the library loads none. A control without a caption is passed over. Never raises.
void LoadResStringsToControls(forms::Form& form);

}  // namespace kd_lnsutils
}  // namespace M_Resources
