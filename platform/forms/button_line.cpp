#include "platform/forms/button_line.h"

namespace forms {

ButtonLine::ButtonLine(std::string name, int16_t index)
    : Control(ControlKind::ButtonLine, std::move(name), index) {}

void ButtonLine::SetOKCaption(const std::string& value) { Assign(ok_caption_, value, "OKCaption"); }
void ButtonLine::SetCancelCaption(const std::string& value) {
    Assign(cancel_caption_, value, "CancelCaption");
}
void ButtonLine::SetApplyCaption(const std::string& value) {
    Assign(apply_caption_, value, "ApplyCaption");
}
void ButtonLine::SetStatusText(const std::string& value) {
    Assign(status_text_, value, "StatusText");
}
void ButtonLine::SetApplyEnabled(bool value) { Assign(apply_enabled_, value, "ApplyEnabled"); }
void ButtonLine::SetChanged(bool value) { Assign(changed_, value, "Changed"); }

void ButtonLine::UserOK() {
    if (Enabled()) OK();
}
void ButtonLine::UserCancel() {
    if (Enabled()) Cancel();
}
bool ButtonLine::UserApply() {
    if (!Enabled() || !apply_enabled_) return false;
    Apply();
    return true;
}

}  // namespace forms
