#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

namespace forms {

class Form;
class ComboBox;

// What a user does, fed into the model by the renderer or by a test. Each acts as the real
// input would: the focus moves first (with Validate and LostFocus/GotFocus), keys go to the form
// first when it has KeyPreview, and the same property rules apply as when code sets them.
namespace user {

// Clicks a control: focus (when it can take it), MouseDown/MouseUp, then the kind's click
// (a check box toggles, an option button is selected, a button raises Click). Disabled or
// invisible controls ignore the click. Returns whether the click reached the control.
bool Click(Control& control);
// Moves the focus as a mouse click or Tab would; false when Validate kept it.
bool Focus(Control& control);
// Tab / Shift+Tab.
bool Tab(Form& form, bool forward = true);
// One key: KeyDown, KeyPress (form first with KeyPreview), the control's own action, KeyUp.
void Key(Form& form, KeyAscii key);
// A key that types nothing (F1, arrows, Delete): KeyDown or KeyUp with its key code, to the
// form first with KeyPreview. Returns the key code after the handlers (0: a handler took it).
int16_t KeyDown(Form& form, int16_t key_code, int16_t shift_state = 0);
int16_t KeyUp(Form& form, int16_t key_code, int16_t shift_state = 0);
// Types a UTF-8 text key by key into the control that has the focus.
void Type(Form& form, const std::string& text);
// Chooses an entry of a combo box from its list (Click even when the entry was already chosen).
void Select(ComboBox& combo, int32_t position);
// Closes a form with its close box: QueryUnload with FormControlMenu, then Unload.
bool Close(Form& form);

}  // namespace user
}  // namespace forms
