#pragma once

#include <cstdint>
#include <string_view>

#include "platform/forms/font.h"

namespace forms {

// How wide a text is and how high its line is in a font, in twips, from width tables kept in
// the model: auto-sized labels, tab widths and shortened paths come out the same on every
// machine and in every test, whatever fonts are installed. The tables hold the advances of the
// faces the renderer draws the families with (scripts/setup installs them), and sizes round up
// to whole pixels, so that a control sized to its text holds every pixel drawn.
int32_t TextWidth(const Font& font, std::string_view text);
int32_t TextHeight(const Font& font);

}  // namespace forms
