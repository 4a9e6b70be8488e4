#include <cstdint>
#include <exception>

#include "libs/kbdutl/VQ_KbdUtl.h"
#include "platform/forms/text_box.h"
#include "platform/forms/utf8.h"

// Callers hand over any control of a form; only a text box has a text to select. The count is a
// 16-bit one: a text too long for it selects nothing and leaves the caret at the start.
void VQ_KbdUtl::VqSelectText(const runtime::ObjectRef& Box) const {
    auto* box = dynamic_cast<forms::TextBox*>(Box.get());
    if (box == nullptr) return;
    int32_t length = forms::utf8::Length(box->Text());
    int16_t count = length <= INT16_MAX ? static_cast<int16_t>(length) : int16_t{0};
    try {
        box->SetSelStart(0);
        box->SetSelLength(count);
    } catch (const std::exception&) {
        // Selecting is a convenience for the user; what the box refuses is left as it is.
    }
}
