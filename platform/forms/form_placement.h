#pragma once

namespace forms {

class Form;

// Centres `form` on `owner` (on the screen when there is none) and keeps it whole on the
// screen: a dialog wider than its owner, or an owner near an edge, would otherwise put part of
// the dialog, its title bar or its buttons where the user cannot reach them.
void CenterOnOwner(Form& form, const Form* owner);

}  // namespace forms
