/*
 * Compares keys without regard to case, passing straight to runtime::SameText.
 */
#include "platform/forms/keys.h"

#include "platform/runtime/text_case.h"

namespace forms {

bool SameKey(std::string_view a, std::string_view b) { return runtime::SameText(a, b); }

}  // namespace forms
