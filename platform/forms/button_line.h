#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

namespace forms {

// The line of OK, Cancel and Apply buttons along the bottom of a window, with a status text.
// Apply can be pressed only while ApplyEnabled; Changed is the changes-pending state.
class ButtonLine : public Control {
public:
    ButtonLine(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }
    // A press on one of its buttons takes the focus, so a text box left for it runs its
    // leave-focus rules before the button acts.
    bool Focusable() const override { return true; }

    const std::string& OKCaption() const { return ok_caption_; }
    void SetOKCaption(const std::string& value);
    const std::string& CancelCaption() const { return cancel_caption_; }
    void SetCancelCaption(const std::string& value);
    const std::string& ApplyCaption() const { return apply_caption_; }
    void SetApplyCaption(const std::string& value);
    const std::string& StatusText() const { return status_text_; }
    void SetStatusText(const std::string& value);
    bool ApplyEnabled() const { return apply_enabled_; }
    void SetApplyEnabled(bool value);
    bool Changed() const { return changed_; }
    void SetChanged(bool value);

    Event<> OK;
    Event<> Cancel;
    Event<> Apply;

    // The user presses a button; Apply does nothing while it is not enabled.
    void UserOK();
    void UserCancel();
    bool UserApply();

private:
    std::string ok_caption_ = "OK", cancel_caption_ = "Cancel", apply_caption_ = "Apply";
    std::string status_text_;
    bool apply_enabled_ = false;
    bool changed_ = false;
};

}  // namespace forms
