#pragma once

#include "platform/forms/form.h"

namespace M_Resources {

// Sets the captions of a form and its controls from the text ids in their tags ("id" or
// "id/tool-tip id"), in the current language, and empties their tool tips (the library loads
// none). Never raises.
void LoadResStringsToControls(forms::Form& form);

}  // namespace M_Resources
