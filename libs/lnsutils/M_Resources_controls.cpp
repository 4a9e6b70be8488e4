#include <exception>

#include "libs/lnsutils/M_Resources.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/tab_strip.h"
#include "platform/runtime/convert.h"

namespace M_Resources {
inline namespace kd_lnsutils {
namespace {

// The leading decimal number of a tag, 0 when there is none or it does not fit.
int16_t NumberOf(std::string_view text) {
    const double value = runtime::Val(text);
    if (!(value >= 1 && value <= 32767)) return 0;
    return static_cast<int16_t>(value);
}

int16_t FirstTagNumber(std::string_view tag) {
    static thread_local const StringTokenizer tokenizer;
    return NumberOf(tokenizer.GetToken(tag, 1, "/"));
}

std::string TagText(const runtime::Variant& tag) {
    try {
        return tag.ToString();
    } catch (const std::exception&) {
        return {};
    }
}

// Each step on its own: a control that lacks a property keeps going with the next one.
template <class F>
void Skipping(F&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

void LoadTabStrip(forms::TabStrip& strip) {
    for (const auto& tab : strip.Tabs()) {
        Skipping([&] {
            if (int16_t id = FirstTagNumber(TagText(tab->Tag())); id > 0) tab->SetCaption(gLoadResString(id));
        });
        Skipping([&] { tab->SetToolTipText(""); });
    }
}

void LoadListView(forms::ListView& list) {
    Skipping([&] { list.SetToolTipText(""); });
    for (int16_t i = 1; i <= list.ColumnCount(); ++i) {
        Skipping([&] {
            auto& header = list.Column(i);
            if (int16_t id = NumberOf(TagText(header.Tag)); id > 0) header.Text = gLoadResString(id);
        });
    }
}

void LoadControl(forms::Control& control) {
    if (auto* strip = dynamic_cast<forms::TabStrip*>(&control)) return LoadTabStrip(*strip);
    if (auto* list = dynamic_cast<forms::ListView*>(&control)) return LoadListView(*list);
    Skipping([&] {
        if (int16_t id = FirstTagNumber(control.Tag()); id > 0 && control.HasCaption()) {
            control.SetCaption(gLoadResString(id));
        }
    });
    Skipping([&] {
        if (control.HasToolTip()) control.SetToolTipText("");
    });
}

}  // namespace

void LoadResStringsToControls(forms::Form& form) {
    Skipping([&] {
        if (int16_t id = NumberOf(form.Tag()); id > 0) form.SetCaption(gLoadResString(id));
    });
    for (const auto& control : form.Controls()) {
        if (control) LoadControl(*control);
    }
}

}  // namespace kd_lnsutils
}  // namespace M_Resources
