#pragma once

#include <cstdint>

namespace M_Resources {

// Sets gintLanguageOffset (0 English, 1000 German) and tells the desktop, whose own dialogs and
// buttons then speak the program's language too.
void UseLanguageOffset(int16_t offset);

}  // namespace M_Resources
