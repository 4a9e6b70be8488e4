/*
 * Wires a user control's container events: changing Width or Height raises Resize, retiring raises
 * Terminate, and PropertyChanged forwards to PropertyChangedNotice. AmbientFont tries the
 * container control, then the form, then the control's own font.
 */
#include "platform/forms/user_control.h"

#include "platform/forms/form.h"

namespace forms {

UserControl::UserControl(std::string name, int16_t index)
    : Control(ControlKind::UserControl, std::move(name), index) {
    AddChangeHook([this](Control&, std::string_view property) {
        if (property == "Width" || property == "Height") Resize();
    });
}

Font UserControl::AmbientFont() const {
    if (Container() != nullptr) return Container()->Font();
    if (Parent() != nullptr) return Parent()->Font();
    return Font();
}

void UserControl::PropertyChanged(const std::string& property) { PropertyChangedNotice(property); }

void UserControl::Retired() { Terminate(); }

}  // namespace forms
