#pragma once

#include "platform/forms/control.h"

namespace forms {

// The control that receives the mouse while a button is held: a press captures the mouse for the
// pressed control and its release frees it again. Code may take the capture or give it up early,
// as a window does that hands a drag over to the system (Form::BeginUserMove).
Control* CapturedControl();
void SetCapture(Control& control);
// Frees the capture, whoever holds it; nothing happens when nobody does.
void ReleaseCapture();

}  // namespace forms
