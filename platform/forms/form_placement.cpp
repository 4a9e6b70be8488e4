#include "platform/forms/form_placement.h"

#include <algorithm>
#include <cstdint>

#include "platform/forms/form.h"
#include "platform/forms/ui_services.h"

namespace forms {
namespace {

// The start of a window of `size` centred on [`start`, `start` + `room`), moved the least it
// must to lie within [0, `screen`); a window larger than the screen keeps its top left corner
// on it.
int32_t Centred(int32_t start, int32_t room, int32_t size, int32_t screen) {
    const int32_t centred = start + (room - size) / 2;
    return std::max(0, std::min(centred, screen - size));
}

}  // namespace

void CenterOnOwner(Form& form, const Form* owner) {
    const int32_t screen_width = Ui().ScreenWidth(), screen_height = Ui().ScreenHeight();
    int32_t left = 0, top = 0, width = screen_width, height = screen_height;
    if (owner != nullptr) {
        left = owner->Left();
        top = owner->Top();
        width = owner->Width();
        height = owner->Height();
    }
    form.Move(Centred(left, width, form.Width(), screen_width), Centred(top, height, form.Height(), screen_height),
              form.Width(), form.Height());
}

}  // namespace forms
