#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

namespace forms {

class Form;
class ComboBox;

// What a user does, fed into the model by the renderer or by a test. Each acts as the real
// input would (a disabled form or control takes none): the focus moves first (with Validate and LostFocus/GotFocus), keys go to the form
// first when it has KeyPreview, and the same property rules apply as when code sets them.
namespace user {

// Mouse buttons as MouseDown, MouseUp and MouseMove pass them (bits, combined while held).
namespace mouse_button {
inline constexpr int16_t Left = 1;
inline constexpr int16_t Right = 2;
inline constexpr int16_t Middle = 4;
}  // namespace mouse_button

// Clicks a control: focus (when it can take it), MouseDown/MouseUp, then the kind's click
// (a check box toggles, an option button is selected, a button raises Click). Disabled or
// invisible controls ignore the click. Returns whether the click reached the control.
bool Click(Control& control);
// The parts of a click, for input that arrives as separate presses and releases (a renderer,
// or code that simulates a held button). A press moves the focus first, as a click does, and
// is refused (false, no event) when the control is disabled or hidden or Validate kept the
// focus elsewhere. X and Y are twips inside the control.
// The press captures the mouse for the control (before its MouseDown runs, so that a handler can
// give the capture up); the release frees it and ends a move of the window (Form::BeginUserMove).
bool MouseDown(Control& control, int16_t button, int16_t shift_state, float x, float y);
void MouseUp(Control& control, int16_t button, int16_t shift_state, float x, float y);
void MouseMove(Control& control, int16_t buttons, int16_t shift_state, float x, float y);
// The click that a press and release on the control complete: only the kind's own action,
// since the focus and the mouse events came with the press and release.
bool CompleteClick(Control& control);
// A double click: DblClick on an enabled, visible control.
bool DoubleClick(Control& control);
// The user brings a form's window to the front: the form active before gets Deactivate,
// this one Activate. Nothing happens for the form that is active already or a hidden one.
void ActivateForm(Form& form);
// Moves the focus as a mouse click or Tab would; false when Validate kept it.
bool Focus(Control& control);
// Tab / Shift+Tab.
bool Tab(Form& form, bool forward = true);
// One key: KeyDown, KeyPress (form first with KeyPreview), the control's own action, KeyUp.
// Enter presses the form's Default button and Escape its Cancel button instead of KeyPress
// (Enter stays with a focused button or multi-line text box).
void Key(Form& form, KeyAscii key);
// A key that types nothing (F1, arrows, Delete): KeyDown or KeyUp with its key code, to the
// form first with KeyPreview. Returns the key code after the handlers (0: a handler took it, or
// the form is disabled).
int16_t KeyDown(Form& form, int16_t key_code, int16_t shift_state = 0);
int16_t KeyUp(Form& form, int16_t key_code, int16_t shift_state = 0);
// Types a UTF-8 text key by key into the control that has the focus.
void Type(Form& form, const std::string& text);
// Chooses an entry of a combo box from its list (Click even when the entry was already chosen).
void Select(ComboBox& combo, int32_t position);
// The system's part of a window move the form asked for (Form::BeginUserMove): the window
// moves by dx, dy twips and the move ends, as when the user drags and lets go. Without a move
// in progress nothing moves (false).
bool DragWindow(Form& form, int32_t dx, int32_t dy);
// Closes a form with its close box: QueryUnload with FormControlMenu, then Unload. A disabled
// form stays (false), as it takes no input.
bool Close(Form& form);

}  // namespace user
}  // namespace forms
