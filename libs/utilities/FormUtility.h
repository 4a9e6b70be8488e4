#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/combo_box.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"
#include "platform/runtime/object.h"
#include "platform/runtime/variant.h"

// The form and value helpers every window uses: a value's text, a text box marked against its
// range, whether a form is loaded, centring a form, choosing a combo entry by its item data.
class FormUtility : public runtime::Object {
public:
    // The text of a value; Empty, Null, an omitted argument, an error value and an object all
    // give the empty text, so callers can test a value read from a file for emptiness.
    std::string ValueAsText(const runtime::Variant& value) const;

    // Colours the box's text red when `number` lies outside minimum..maximum and gives it the
    // normal text colour otherwise, so a box marked once is not invalid for ever.
    void MarkTextBox(forms::TextBox& box, double number, double minimum, double maximum) const;

    // Whether a form of that name (letter case aside) is among `forms`, or among the program's
    // loaded forms.
    bool IsFormLoaded(std::string_view name, const std::vector<forms::FormRef>& forms) const;
    bool IsFormLoaded(std::string_view name) const;

    // Centres the form on its owner, or on the screen when there is no owner.
    void CenterForm(forms::Form& form, const forms::Form* owner = nullptr) const;

    // Chooses the first entry whose item data equals `value`, raising Click as a user's choice
    // does (also when it was chosen already). Without such an entry nothing changes and the
    // answer is false.
    bool SelectComboItem(forms::ComboBox& combo, int32_t value) const;
};

inline constexpr std::string_view kFormUtilityProgId = "TorvaUtilities.FormUtility";
inline constexpr std::string_view kFormUtilityClassId = "{6D1F4A2E-93B7-4C58-A0E2-5B7C81D3F694}";

// Enters FormUtility in the automation class table; may be called any number of times.
void RegisterFormUtilityClass();
