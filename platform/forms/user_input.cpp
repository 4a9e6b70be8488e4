#include "platform/forms/user_input.h"

#include "platform/forms/combo_box.h"
#include "platform/forms/form.h"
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

}  // namespace

bool Focus(Control& control) {
    if (!control.CanFocus()) return false;
    return control.SetFocus();
}

bool Click(Control& control) {
    if (!control.Enabled() || !control.VisibleOnForm()) return false;
    if (control.Parent() != nullptr && !control.Parent()->Enabled()) return false;
    // A click that Validate refuses leaves the focus, and the click, where they were.
    if (control.CanFocus() && !control.SetFocus()) return false;
    control.MouseDown(1, 0, 0.0f, 0.0f);
    control.MouseUp(1, 0, 0.0f, 0.0f);
    control.UserClick();
    return true;
}

bool Tab(Form& form, bool forward) {
    Control* next = form.NextInTabOrder(form.ActiveControl(), forward);
    return next != nullptr && next->SetFocus();
}

void Key(Form& form, KeyAscii key) {
    Control* target = form.ActiveControl();
    const int16_t code = KeyCodeOf(key);
    const int16_t shift = ShiftOf(key);
    KeyDownUp(form, target, code, shift, true);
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
    return KeyDownUp(form, form.ActiveControl(), key_code, shift_state, true);
}

int16_t KeyUp(Form& form, int16_t key_code, int16_t shift_state) {
    return KeyDownUp(form, form.ActiveControl(), key_code, shift_state, false);
}

void Type(Form& form, const std::string& text) {
    for (char32_t cp : utf8::Decode(text)) Key(form, static_cast<KeyAscii>(cp));
}

void Select(ComboBox& combo, int32_t position) {
    if (!combo.Enabled() || combo.Locked()) return;
    if (combo.CanFocus() && !combo.SetFocus()) return;
    combo.Choose(position);
}

bool Close(Form& form) { return Unload(form, unload_mode::FormControlMenu); }

}  // namespace forms::user
