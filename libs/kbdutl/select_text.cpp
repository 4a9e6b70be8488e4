#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "libs/kbdutl/VQ_KbdUtl.h"
#include "platform/forms/control.h"
#include "platform/forms/text_box.h"

namespace {

int32_t CodePoints(const std::string& text) {
    int32_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

// Callers hand over any control of a form; only a text box has a text to select. The count is a
// 16-bit one: a text too long for it selects nothing and leaves the caret at the start.
void VQ_KbdUtl::VqSelectText(const runtime::ObjectRef& Box) const {
    auto control = std::dynamic_pointer_cast<forms::Control>(Box);
    if (!control || control->TypeName() != "TextBox") return;
    auto* box = dynamic_cast<forms::TextBox*>(control.get());
    if (box == nullptr) return;
    int32_t length = CodePoints(box->Text());
    int16_t count = length <= INT16_MAX ? static_cast<int16_t>(length) : int16_t{0};
    try {
        box->SetSelStart(0);
        box->SetSelLength(count);
    } catch (const std::exception&) {
        // Selecting is a convenience for the user; what the box refuses is left as it is.
    }
}
