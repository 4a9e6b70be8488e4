#include "platform/forms/mouse_capture.h"

#include <memory>

namespace forms {

namespace {

// Weak, so that a control that goes while it holds the capture leaves nothing dangling.
std::weak_ptr<Control>& Holder() {
    static std::weak_ptr<Control> holder;
    return holder;
}

}  // namespace

Control* CapturedControl() { return Holder().lock().get(); }

void SetCapture(Control& control) { Holder() = control.weak_from_this(); }

void ReleaseCapture() { Holder().reset(); }

}  // namespace forms
