/*
 * Implements the form helpers by handing each one to the forms platform: a value's text through
 * the variant's own conversion, a text colour chosen by a range test, a search of a form list
 * ignoring letter case, centring through the placement helper, and a scan of a combo's item data.
 * The registration gives the class table a factory that makes a new instance on each call.
 */
#include "libs/utilities/FormUtility.h"

#include <memory>

#include "platform/automation/class_table.h"
#include "platform/forms/colors.h"
#include "platform/forms/form_placement.h"
#include "platform/forms/keys.h"

std::string FormUtility::ValueAsText(const runtime::Variant& value) const {
    using Kind = runtime::Variant::Kind;
    switch (value.kind()) {
        case Kind::Empty:
        case Kind::Null:
        case Kind::Error:
        case Kind::Object: return {};
        default: return value.ToString();
    }
}

void FormUtility::MarkTextBox(forms::TextBox& box, double number, double minimum,
                              double maximum) const {
    // Both bounds count as inside. With minimum 0 and maximum 10, the numbers 0 and 10 keep the
    // normal colour and 10.5 turns red.
    const bool outside = number < minimum || number > maximum;
    box.SetForeColor(outside ? forms::color::Red : forms::color::WindowText);
}

bool FormUtility::IsFormLoaded(std::string_view name,
                               const std::vector<forms::FormRef>& forms) const {
    for (const auto& form : forms)
        if (form && form->IsLoaded() && forms::SameKey(form->Name(), name)) return true;
    return false;
}

bool FormUtility::IsFormLoaded(std::string_view name) const {
    return IsFormLoaded(name, forms::LoadedForms());
}

void FormUtility::CenterForm(forms::Form& form, const forms::Form* owner) const {
    forms::CenterOnOwner(form, owner);
}

bool FormUtility::SelectComboItem(forms::ComboBox& combo, int32_t value) const {
    for (int32_t i = 0; i < combo.ListCount(); ++i) {
        if (combo.ItemData(i) != value) continue;
        combo.Choose(i);
        return true;
    }
    return false;
}

void RegisterFormUtilityClass() {
    automation::RegisterClass(kFormUtilityProgId, kFormUtilityClassId,
                              [] { return std::make_shared<FormUtility>(); });
}
