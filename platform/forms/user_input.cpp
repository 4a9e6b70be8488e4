#include "platform/forms/user_input.h"

#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/form.h"
#include "platform/forms/mouse_capture.h"
#include "platform/forms/utf8.h"

namespace forms::user {
namespace {

// Key code of the key that types a character, for KeyDown/KeyUp; 0 when no single key does.
int16_t KeyCodeOf(KeyAscii key) {
    if (key >= 'a' && key <= 'z') return static_cast<int16_t>(key - 'a' + 'A');
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return static_cast<int16_t>(key);
    switch (key) {
        case 8: case 9: case 13: case 27: case ' ': return static_cast<int16_t>(key);
        default: return 0;
    }
}

int16_t ShiftOf(KeyAscii key) { return key >= 'A' && key <= 'Z' ? shift::Shift : 0; }

int16_t KeyDownUp(Form& form, Control* target, int16_t code, int16_t shift, bool down) {
    if (code == 0) return 0;
    int16_t key = code;
    // Without a control holding the focus the form itself gets the key.
    if (form.KeyPreview() || target == nullptr) {
        (down ? form.KeyDown : form.KeyUp)(key, shift);
        if (key == 0) return 0;
    }
    if (target != nullptr && target != &form) (down ? target->KeyDown : target->KeyUp)(key, shift);
    return key;
}

bool Reachable(const Control& control) {
    if (!control.Enabled() || !control.VisibleOnForm()) return false;
    return control.Parent() == nullptr || control.Parent()->Enabled();
}

// The button that Enter (its Default) or Escape (its Cancel) presses on the form, or nullptr.
// Enter stays with a focused button or a multi-line box, which use it themselves.
CommandButton* DialogButton(Form& form, Control* target, KeyAscii key) {
    if (key != 13 && key != 27) return nullptr;
    if (key == 13 && target != nullptr) {
        if (target->Kind() == ControlKind::CommandButton) return nullptr;
        if (auto* box = dynamic_cast<TextBox*>(target); box != nullptr && box->MultiLine()) return nullptr;
    }
    for (const auto& control : form.Controls()) {
        auto* button = dynamic_cast<CommandButton*>(control.get());
        if (button == nullptr || !Reachable(*button)) continue;
        if (key == 13 ? button->Default() : button->Cancel()) return button;
    }
    return nullptr;
}

}  // namespace

bool Focus(Control& control) {
    if (!control.CanFocus()) return false;
    return control.SetFocus();
}

bool MouseDown(Control& control, int16_t button, int16_t shift_state, float x, float y) {
    if (!Reachable(control)) return false;
    // A press that Validate refuses leaves the focus, and the press, where they were.
    if (control.CanFocus() && !control.SetFocus()) return false;
    SetCapture(control);
    control.MouseDown(button, shift_state, x, y);
    return true;
}

void MouseUp(Control& control, int16_t button, int16_t shift_state, float x, float y) {
    if (CapturedControl() == &control) ReleaseCapture();
    if (Form* form = control.Parent()) form->EndUserMove();
    if (Reachable(control)) control.MouseUp(button, shift_state, x, y);
}

void MouseMove(Control& control, int16_t buttons, int16_t shift_state, float x, float y) {
    if (Reachable(control)) control.MouseMove(buttons, shift_state, x, y);
}

bool CompleteClick(Control& control) {
    if (!Reachable(control)) return false;
    control.UserClick();
    return true;
}

bool DoubleClick(Control& control) {
    if (!Reachable(control)) return false;
    control.DblClick();
    return true;
}

void ActivateForm(Form& form) {
    if (form.Visible()) form.MakeActive();
}

bool DragWindow(Form& form, int32_t dx, int32_t dy) {
    if (!form.UserMoveActive()) return false;
    form.SetLeft(form.Left() + dx);
    form.SetTop(form.Top() + dy);
    form.EndUserMove();
    return true;
}

bool Click(Control& control) {
    if (!MouseDown(control, mouse_button::Left, 0, 0.0f, 0.0f)) return false;
    MouseUp(control, mouse_button::Left, 0, 0.0f, 0.0f);
    // A MouseDown handler may have disabled or hidden the control: the click then goes nowhere.
    return CompleteClick(control);
}

bool Tab(Form& form, bool forward) {
    if (!form.Enabled()) return false;
    Control* next = form.NextInTabOrder(form.ActiveControl(), forward);
    return next != nullptr && next->SetFocus();
}

void Key(Form& form, KeyAscii key) {
    if (!form.Enabled()) return;  // a disabled window takes no input
    Control* target = form.ActiveControl();
    const int16_t code = KeyCodeOf(key);
    const int16_t shift = ShiftOf(key);
    KeyDownUp(form, target, code, shift, true);
    if (CommandButton* button = DialogButton(form, target, key)) {
        // The button takes the key as a click; the focused control sees no KeyPress.
        const auto keep = button->shared_from_this();
        CompleteClick(*button);
        if (form.IsLoaded()) KeyDownUp(form, form.ActiveControl(), code, shift, false);
        return;
    }
    if (key == 9 && code != 0) {
        Tab(form, true);
        KeyDownUp(form, form.ActiveControl(), code, shift, false);
        return;
    }
    KeyAscii ascii = key;
    if (form.KeyPreview() || target == nullptr) form.KeyPress(ascii);
    if (ascii != 0 && target != nullptr) {
        target->KeyPress(ascii);
        if (ascii != 0 && form.ActiveControl() == target) target->DefaultKeyAction(ascii);
    }
    KeyDownUp(form, form.ActiveControl(), code, shift, false);
}

int16_t KeyDown(Form& form, int16_t key_code, int16_t shift_state) {
    if (!form.Enabled()) return 0;
    return KeyDownUp(form, form.ActiveControl(), key_code, shift_state, true);
}

int16_t KeyUp(Form& form, int16_t key_code, int16_t shift_state) {
    if (!form.Enabled()) return 0;
    return KeyDownUp(form, form.ActiveControl(), key_code, shift_state, false);
}

void Type(Form& form, const std::string& text) {
    for (char32_t cp : utf8::Decode(text)) Key(form, static_cast<KeyAscii>(cp));
}

void Select(ComboBox& combo, int32_t position) {
    if (!Reachable(combo) || combo.Locked()) return;
    if (combo.CanFocus() && !combo.SetFocus()) return;
    combo.Choose(position);
}

bool Close(Form& form) {
    // A disabled window takes no input, its close box included: a program disables its window
    // while it works on the device, and closing it then would leave the device half written.
    if (!form.Enabled()) return false;
    return Unload(form, unload_mode::FormControlMenu);
}

}  // namespace forms::user
