#include "platform/forms/control.h"

#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/runtime/errors.h"

namespace forms {

std::string_view TypeName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Form: return "Form";
        case ControlKind::TextBox: return "TextBox";
        case ControlKind::Label: return "Label";
        case ControlKind::ComboBox: return "ComboBox";
        case ControlKind::CheckBox: return "CheckBox";
        case ControlKind::OptionButton: return "OptionButton";
        case ControlKind::CommandButton: return "CommandButton";
        case ControlKind::Frame: return "Frame";
        case ControlKind::PictureBox: return "PictureBox";
        case ControlKind::Image: return "Image";
        case ControlKind::Shape: return "Shape";
        case ControlKind::Line: return "Line";
        case ControlKind::Timer: return "Timer";
        case ControlKind::TabStrip: return "TabStrip";
        case ControlKind::ListView: return "ListView";
        case ControlKind::ImageList: return "ImageList";
        case ControlKind::CommonDialog: return "CommonDialog";
        case ControlKind::MenuBar: return "MenuBar";
        case ControlKind::ButtonBar: return "ButtonBar";
        case ControlKind::ButtonLine: return "ButtonLine";
        case ControlKind::HeadingLine: return "VQLines";
        case ControlKind::LogBox: return "LogBox";
        case ControlKind::LoggerWindow: return "LoggerWindow";
        case ControlKind::ProgressBar: return "ProgressBar";
        case ControlKind::UserControl: return "UserControl";
    }
    return "Control";
}

Control::Control(ControlKind kind, std::string name, int16_t index)
    : kind_(kind), name_(std::move(name)), index_(index) {}

Control::~Control() = default;

void Control::SetContainer(Control* container) {
    if (container == container_) return;
    if (container != nullptr) {
        if (container->parent_ != parent_ || container == this) Raise(runtime::err::InvalidCall);
        for (auto* c = container; c != nullptr; c = c->container_)
            if (c == this) Raise(runtime::err::InvalidCall);
    }
    container_ = container;
    NotifyChanged("Container");
}

void Control::SetLeft(int32_t value) { Assign(left_, value, "Left"); }
void Control::SetTop(int32_t value) { Assign(top_, value, "Top"); }
void Control::SetWidth(int32_t value) {
    if (value < 0) Raise(err::InvalidPropertyValue);
    Assign(width_, value, "Width");
}
void Control::SetHeight(int32_t value) {
    if (value < 0) Raise(err::InvalidPropertyValue);
    Assign(height_, value, "Height");
}
void Control::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

bool Control::HasCaption() const { return true; }
bool Control::HasToolTip() const { return true; }

void Control::SetCaption(const std::string& value) {
    if (!HasCaption()) Raise(err::NotSupported);
    Assign(caption_, value, "Caption");
}
void Control::SetToolTipText(const std::string& value) {
    if (!HasToolTip()) Raise(err::NotSupported);
    Assign(tool_tip_, value, "ToolTipText");
}
void Control::SetTag(const std::string& value) { Assign(tag_, value, "Tag"); }

void Control::SetEnabled(bool value) { Assign(enabled_, value, "Enabled"); }
void Control::SetVisible(bool value) { Assign(visible_, value, "Visible"); }
void Control::SetForeColor(Color value) { Assign(fore_color_, value, "ForeColor"); }
void Control::SetBackColor(Color value) { Assign(back_color_, value, "BackColor"); }
void Control::SetFont(const forms::Font& value) { Assign(font_, value, "Font"); }
void Control::SetMousePointer(int16_t value) { Assign(mouse_pointer_, value, "MousePointer"); }
void Control::SetBorderStyle(int16_t value) { Assign(border_style_, value, "BorderStyle"); }
void Control::SetTabIndex(int16_t value) { Assign(tab_index_, value, "TabIndex"); }
void Control::SetTabStop(bool value) { Assign(tab_stop_, value, "TabStop"); }
void Control::SetCausesValidation(bool value) {
    Assign(causes_validation_, value, "CausesValidation");
}

bool Control::Focusable() const { return false; }

bool Control::VisibleOnForm() const {
    for (const Control* c = this; c != nullptr; c = c->container_)
        if (!c->visible_) return false;
    return true;
}

bool Control::CanFocus() const {
    if (!Focusable() || parent_ == nullptr || !parent_->IsLoaded() || !parent_->Enabled())
        return false;
    for (const Control* c = this; c != nullptr; c = c->container_)
        if (!c->visible_ || !c->enabled_) return false;
    return true;
}

bool Control::SetFocus() {
    if (!CanFocus()) Raise(runtime::err::InvalidCall);
    return parent_->MoveFocus(*this);
}

bool Control::HasFocus() const { return parent_ != nullptr && parent_->ActiveControl() == this; }

std::size_t Control::AddChangeHook(ChangeHook hook) {
    hooks_.emplace_back(++last_hook_, std::move(hook));
    return last_hook_;
}

void Control::RemoveChangeHook(std::size_t id) {
    std::erase_if(hooks_, [id](const auto& entry) { return entry.first == id; });
}

void Control::NotifyChanged(std::string_view property) {
    if (hooks_.empty()) return;
    const auto snapshot = hooks_;
    for (const auto& entry : snapshot) entry.second(*this, property);
}

void Control::DefaultKeyAction(KeyAscii) {}

void Control::UserClick() { Click(); }

void Control::FormLoaded() {}

void Control::Retired() {}

}  // namespace forms
