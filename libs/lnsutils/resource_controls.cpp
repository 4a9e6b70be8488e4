/*
 * Walks a form and then each of its controls. The first number in each tag is taken as a text id,
 * and the caption is set from it. Every step runs under ResumeNext, so one failing control stops
 * nothing else.
 */
#include "libs/lnsutils/resource_controls.h"

#include "libs/lnsutils/M_Resources.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_scope.h"

namespace M_Resources {

namespace {

// The leading number of the first "/"-separated part of a tag, 0 when there is none.
int16_t FirstTagNumber(const std::string& tag) {
    int16_t number = 0;
    // For "12/40" only "12" is read, which gives 12. A conversion that fails, such as a number too
    // large for CInt, leaves 0.
    runtime::ResumeNext([&] { number = runtime::CInt(runtime::Val(tag.substr(0, tag.find('/')))); });
    return number;
}

}  // namespace

void LoadResStringsToControls(forms::Form& form) {
    runtime::ResumeNext([&] {
        if (const int16_t id = FirstTagNumber(form.Tag()); id > 0) form.SetCaption(gLoadResString(id));
    });
    for (const auto& control : form.Controls()) {
        runtime::ResumeNext([&] {
            if (const int16_t id = FirstTagNumber(control->Tag()); id > 0 && control->HasCaption()) {
                control->SetCaption(gLoadResString(id));
            }
        });
        runtime::ResumeNext([&] {
            if (control->HasToolTip()) control->SetToolTipText("");
        });
    }
}

}  // namespace M_Resources
