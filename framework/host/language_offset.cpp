/*
 * Stores the language offset and switches the desktop's language: offset 1000 gives German, any
 * other English.
 */
#include "framework/host/language_offset.h"

#include "framework/host/M_Resources.h"
#include "platform/forms/ui_language.h"

namespace M_Resources {

void UseLanguageOffset(int16_t offset) {
    constexpr int16_t kGerman = 1000;
    gintLanguageOffset = offset;
    forms::UseUiLanguage(offset == kGerman ? "de" : "en");
}

}  // namespace M_Resources
