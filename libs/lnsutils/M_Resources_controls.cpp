/*
 * Hands the form to the shared tag-text loader together with this library's text loader and its
 * tool-tip switch.
 */
#include "libs/lnsutils/M_Resources.h"
#include "libs/utilities/tag_texts.h"

namespace M_Resources {
inline namespace kd_lnsutils {

void LoadResStringsToControls(forms::Form& form) {
    tag_texts::LoadToControls(form, {[](int16_t id) { return gLoadResString(id); }, gblnToolTips()});
}

}  // namespace kd_lnsutils
}  // namespace M_Resources
