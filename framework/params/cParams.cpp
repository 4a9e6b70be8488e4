/*
 * Creates, holds and finds the parameters of one set, bound to form controls and to device
 * properties. Each factory makes a parameter of one kind, binds its control, property and
 * availability, then keys it by name in that kind's collection and lists it in all_. The window's
 * control events are routed back to the owning parameter: text boxes through the Tag set to the
 * parameter's name, combo and check boxes by the control's address, option buttons by group Tag
 * and position. The remaining methods judge which controls hold invalid values and gather the
 * parameters, properties and property names that a write to the device would send.
 */
#include "framework/params/cParams.h"

#include "framework/params/cConfigProp.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamASCII.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "platform/runtime/errors.h"

// --- factories --------------------------------------------------------------------------------

// Keyed in its kind first, so that a name already used drops the parameter before it is listed.
template <class T>
void cParams::Register(const std::shared_ptr<T>& param, ParamCollection<T>& kind) {
    kind.Add(param, param->Name());
    // all_ holds every kind in one list as Variants. Mirrors made by AddConfigProp never come
    // through here, so they are not in it.
    all_->Add(runtime::Variant(param));
}

namespace {

// The steps every control-bound factory takes: parent, name, control and its Tag, property,
// availability (which locks the control when there is no property). A name the kind already
// holds is refused first: binding would retag the control and send its events to the parameter
// that has the name.
template <class T, class Bind>
std::shared_ptr<T> MakeBound(const std::shared_ptr<cParams>& parent, const ParamCollection<T>& kind,
                             const std::string& Name,
                             const std::shared_ptr<lns::ConfigProperty>& ConfigProperty,
                             const std::string& CpIniName, Bind&& bind) {
    kind.CheckKeyFree(Name);
    auto param = std::make_shared<T>();
    param->SetParent(parent);
    param->SetName(Name);
    // The control is bound before availability is set, so SetAvailable(false) finds a control to
    // lock. For a text box that is lock mode 5, which empties the box.
    bind(*param);
    // CpIniName is taken only together with a property; without one this factory leaves it as it
    // is.
    if (ConfigProperty) {
        param->SetConfigProperty(ConfigProperty);
        param->SetCpIniName(CpIniName);
    }
    param->SetAvailable(ConfigProperty != nullptr);
    return param;
}

}  // namespace

std::shared_ptr<cParamTextBox> cParams::AddTextBoxParameter(
    const std::string& Name, const std::shared_ptr<forms::TextBox>& TextBoxControl,
    PropertyRef ConfigProperty, const std::string& CpIniName) {
    auto param = MakeBound<cParamTextBox>(shared_from_this(), text_boxes_, Name, ConfigProperty, CpIniName,
                                          [&](cParamTextBox& p) {
                                              // The Tag must equal the name: every text box event
                                              // is routed by Tag through text_boxes_.Item.
                                              p.SetTextBoxControl(TextBoxControl);
                                              TextBoxControl->SetTag(Name);
                                          });
    Register(param, text_boxes_);
    // Runs SetSnvtType's presets for unsigned_ after registration. Any Factor, resolution or range
    // the caller wants must be set after this returns, or it is overwritten where unsigned_ has a
    // preset.
    param->SetSnvtType(unsigned_);
    return param;
}

std::shared_ptr<cParamComboBox> cParams::AddComboBoxParameter(
    const std::string& Name, const std::shared_ptr<forms::ComboBox>& ComboBoxControl,
    PropertyRef ConfigProperty, const std::string& CpIniName) {
    auto param = MakeBound<cParamComboBox>(shared_from_this(), combo_boxes_, Name, ConfigProperty, CpIniName,
                                           [&](cParamComboBox& p) {
                                               // Combo box events are matched by the control's
                                               // address, not by this Tag.
                                               p.SetComboBoxControl(ComboBoxControl);
                                               ComboBoxControl->SetTag(Name);
                                           });
    Register(param, combo_boxes_);
    return param;
}

std::shared_ptr<cParamCheckBox> cParams::AddCheckBoxParameter(
    const std::string& Name, const std::shared_ptr<forms::CheckBox>& CheckBoxControl,
    PropertyRef ConfigProperty, const std::string& CpIniName) {
    auto param = MakeBound<cParamCheckBox>(shared_from_this(), check_boxes_, Name, ConfigProperty, CpIniName,
                                           [&](cParamCheckBox& p) {
                                               p.SetCheckBoxControl(CheckBoxControl);
                                               CheckBoxControl->SetTag(Name);
                                           });
    Register(param, check_boxes_);
    return param;
}

std::shared_ptr<cParamOptBtn> cParams::AddOptionButtonParameter(const std::string& Name,
                                                                PropertyRef ConfigProperty,
                                                                const std::string& CpIniName) {
    // There is no control to bind; availability still follows whether a property was given.
    auto param = MakeBound<cParamOptBtn>(shared_from_this(), option_buttons_, Name, ConfigProperty, CpIniName,
                                         [](cParamOptBtn&) {});
    Register(param, option_buttons_);
    return param;
}

// Unlike MakeBound, no name check comes first: a duplicate is refused by Register's keyed Add.
// CpIniName is set even when there is no property.
template <class T>
std::shared_ptr<T> cParams::MakeControlLess(const std::string& Name, PropertyRef ConfigProperty,
                                            const std::string& CpIniName,
                                            ParamCollection<T>& kind) {
    auto param = std::make_shared<T>();
    param->SetParent(shared_from_this());
    param->SetName(Name);
    param->SetCpIniName(CpIniName);
    // Availability reads ConfigProperty before the pointer is handed on with std::move, after
    // which it may be empty.
    param->SetAvailable(ConfigProperty != nullptr);
    param->SetConfigProperty(std::move(ConfigProperty));
    Register(param, kind);
    return param;
}

// The mirror's availability of this moment is copied, not linked.
template <class T>
std::shared_ptr<T> cParams::MakeExternal(const std::string& Name,
                                         const std::shared_ptr<cConfigProp>& ConfigProp,
                                         ParamCollection<T>& kind) {
    // A missing mirror raises ObjectNotSet, with a text naming the parameter, before anything is
    // created.
    if (!ConfigProp) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the mirror of " + Name);
    auto param = std::make_shared<T>();
    param->SetParent(shared_from_this());
    param->SetConfigPropExt(ConfigProp);
    param->SetName(Name);
    param->SetAvailable(ConfigProp->Available());
    Register(param, kind);
    return param;
}

// The 1-byte, 2-byte and ASCII kinds each come in two forms: one with a direct property, and an
// ExtCp form that reaches its property through a cConfigProp mirror.
std::shared_ptr<cParam2Byte> cParams::Add2ByteParameter(const std::string& Name,
                                                        PropertyRef ConfigProperty,
                                                        const std::string& CpIniName) {
    return MakeControlLess(Name, std::move(ConfigProperty), CpIniName, two_bytes_);
}

std::shared_ptr<cParam2Byte> cParams::Add2ByteParameterExtCp(
    const std::string& Name, const std::shared_ptr<cConfigProp>& ConfigProp) {
    return MakeExternal(Name, ConfigProp, two_bytes_);
}

std::shared_ptr<cParam1Byte> cParams::Add1ByteParameter(const std::string& Name,
                                                        PropertyRef ConfigProperty,
                                                        const std::string& CpIniName) {
    return MakeControlLess(Name, std::move(ConfigProperty), CpIniName, one_bytes_);
}

std::shared_ptr<cParam1Byte> cParams::Add1ByteParameterExtCp(
    const std::string& Name, const std::shared_ptr<cConfigProp>& ConfigProp) {
    return MakeExternal(Name, ConfigProp, one_bytes_);
}

std::shared_ptr<cParamASCII> cParams::AddAsciiParameter(const std::string& Name,
                                                        PropertyRef ConfigProperty,
                                                        const std::string& CpIniName) {
    return MakeControlLess(Name, std::move(ConfigProperty), CpIniName, asciis_);
}

std::shared_ptr<cParamASCII> cParams::AddAsciiParameterExtCp(
    const std::string& Name, const std::shared_ptr<cConfigProp>& ConfigProp) {
    return MakeExternal(Name, ConfigProp, asciis_);
}

std::shared_ptr<cConfigProp> cParams::AddConfigProp(const std::string& Name,
                                                    PropertyRef ConfigProperty,
                                                    const std::string& CpIniName) {
    // Mirrors live only in config_props_, keyed by Name. They are not in all_, and
    // ParameterAllByName never finds them.
    auto mirror = std::make_shared<cConfigProp>();
    mirror->SetParent(shared_from_this());
    mirror->SetCpIniName(CpIniName);
    mirror->SetName(Name);
    mirror->SetAvailable(ConfigProperty != nullptr);
    mirror->SetConfigProperty(std::move(ConfigProperty));
    config_props_.Add(mirror, Name);
    return mirror;
}

// --- look-ups -----------------------------------------------------------------------------

std::shared_ptr<cParamTextBox> cParams::TextBoxParameter(int32_t Index) const { return text_boxes_.Item(Index); }
// Index look-ups pass straight to Item, and the collections count from 1, as the loops below show.
std::shared_ptr<cParamTextBox> cParams::TextBoxParameterByName(const std::string& Name) const { return text_boxes_.Item(Name); }
int32_t cParams::TextBoxParameterCount() const { return text_boxes_.Count(); }
std::shared_ptr<cParamComboBox> cParams::ComboBoxParameter(int32_t Index) const { return combo_boxes_.Item(Index); }
std::shared_ptr<cParamComboBox> cParams::ComboBoxParameterByName(const std::string& Name) const { return combo_boxes_.Item(Name); }
int32_t cParams::ComboBoxParameterCount() const { return combo_boxes_.Count(); }
std::shared_ptr<cParamCheckBox> cParams::CheckBoxParameter(int32_t Index) const { return check_boxes_.Item(Index); }
std::shared_ptr<cParamCheckBox> cParams::CheckBoxParameterByName(const std::string& Name) const { return check_boxes_.Item(Name); }
int32_t cParams::CheckBoxParameterCount() const { return check_boxes_.Count(); }
std::shared_ptr<cParamOptBtn> cParams::OptionButtonParameter(int32_t Index) const { return option_buttons_.Item(Index); }
std::shared_ptr<cParamOptBtn> cParams::OptionButtonParameterByName(const std::string& Name) const { return option_buttons_.Item(Name); }
int32_t cParams::OptionButtonParameterCount() const { return option_buttons_.Count(); }
std::shared_ptr<cParam2Byte> cParams::Parameter2Byte(int32_t Index) const { return two_bytes_.Item(Index); }
std::shared_ptr<cParam2Byte> cParams::Parameter2ByteByName(const std::string& Name) const { return two_bytes_.Item(Name); }
int32_t cParams::Parameter2ByteCount() const { return two_bytes_.Count(); }
std::shared_ptr<cParam1Byte> cParams::Parameter1Byte(int32_t Index) const { return one_bytes_.Item(Index); }
std::shared_ptr<cParam1Byte> cParams::Parameter1ByteByName(const std::string& Name) const { return one_bytes_.Item(Name); }
int32_t cParams::Parameter1ByteCount() const { return one_bytes_.Count(); }
std::shared_ptr<cParamASCII> cParams::ParameterAscii(int32_t Index) const { return asciis_.Item(Index); }
std::shared_ptr<cParamASCII> cParams::ParameterAsciiByName(const std::string& Name) const { return asciis_.Item(Name); }
int32_t cParams::ParameterAsciiCount() const { return asciis_.Count(); }
std::shared_ptr<cConfigProp> cParams::ConfigProps(int32_t Index) const { return config_props_.Item(Index); }
std::shared_ptr<cConfigProp> cParams::ConfigPropByName(const std::string& Name) const { return config_props_.Item(Name); }
int32_t cParams::ConfigPropsCount() const { return config_props_.Count(); }

namespace {

// Returns the first parameter, in the kind's own order, whose control has the given Index. It
// returns an empty pointer when none matches.
template <class T, class Control>
std::shared_ptr<T> FirstWithControlIndex(const ParamCollection<T>& kind, int32_t ControlIndex,
                                         Control control_of) {
    std::shared_ptr<T> found;
    kind.ForEach([&](const std::shared_ptr<T>& param) {
        const auto& control = control_of(*param);
        // ForEach cannot stop early, so the found check keeps the first match. Parameters without
        // a control are skipped.
        if (!found && control && control->Index() == ControlIndex) found = param;
    });
    return found;
}

template <class T>
ParamRef ByNameOrNone(const ParamCollection<T>& kind, const std::string& Name) {
    // Contains is asked first, so a missing name yields an empty reference instead of reaching
    // Item.
    return kind.Contains(Name) ? ParamRef(kind.Item(Name)) : ParamRef();
}

}  // namespace

std::shared_ptr<cParamTextBox> cParams::TextBoxParameterByControlIndex(int32_t ControlIndex) const {
    return FirstWithControlIndex(text_boxes_, ControlIndex,
                                 [](const cParamTextBox& p) { return p.TextBoxControl(); });
}

std::shared_ptr<cParamComboBox> cParams::ComboBoxParameterByControlIndex(int32_t ControlIndex) const {
    return FirstWithControlIndex(combo_boxes_, ControlIndex,
                                 [](const cParamComboBox& p) { return p.ComboBoxControl(); });
}

ParamRef cParams::ParameterAllByName(const std::string& Name, int16_t ParameterType) const {
    // A known type id searches only that kind. A name absent there is not looked for in the other
    // kinds.
    switch (ParameterType) {
        case PA_CLASSID_TEXTBOX_PARAMETER: return TextBoxParameterByName(Name);
        case PA_CLASSID_COMBOBOX_PARAMTER: return ComboBoxParameterByName(Name);
        case PA_CLASSID_CHECKBOX_PARAMETER: return CheckBoxParameterByName(Name);
        case PA_CLASSID_OPTIONBUTTON_PARAMETER: return OptionButtonParameterByName(Name);
        case PA_CLASSID_1BYTE_PARAMETER: return Parameter1ByteByName(Name);
        case PA_CLASSID_2BYTE_PARAMETER: return Parameter2ByteByName(Name);
        default: break;
    }
    // With any other type id, the kinds are tried in this order and the first holding the name
    // wins. For example, a name used by both a 2-byte and a text box parameter returns the 2-byte
    // one. All six look-ups run before the loop.
    for (ParamRef found : {ByNameOrNone(one_bytes_, Name), ByNameOrNone(two_bytes_, Name),
                           ByNameOrNone(check_boxes_, Name), ByNameOrNone(combo_boxes_, Name),
                           ByNameOrNone(option_buttons_, Name), ByNameOrNone(text_boxes_, Name)}) {
        if (found) return found;
    }
    // ASCII parameters and mirrors are not searched, so an unmatched name gives an empty
    // reference.
    return nullptr;
}

// --- routing of the window's events -----------------------------------------------------------

void cParams::TextBox_Change_Event(const forms::Control& TextBoxControl) {
    // A control whose Tag names no text box parameter goes to Item as it is.
    text_boxes_.Item(TextBoxControl.Tag())->TextBox_Change_Event();
}

void cParams::TextBox_KeyPress_Event(const forms::Control& TextBoxControl,
                                     forms::KeyAscii& KeyAscii) {
    text_boxes_.Item(TextBoxControl.Tag())->TextBox_KeyPress_Event(KeyAscii);
}

void cParams::TextBox_LostFocus_Event(const forms::Control& TextBoxControl) {
    text_boxes_.Item(TextBoxControl.Tag())->TextBox_LostFocus_Event();
}

void cParams::TextBox_Validate_Event(const forms::Control& TextBoxControl, bool& Cancel) {
    text_boxes_.Item(TextBoxControl.Tag())->TextBox_Validate_Event(Cancel);
}

void cParams::ComboBox_Change_Event(const forms::Control& ComboBoxControl) {
    // Finds the combo box parameter by comparing control addresses. An unbound control matches
    // nothing, and the event is then dropped.
    for (int32_t at = 1; at <= combo_boxes_.Count(); ++at) {
        auto param = combo_boxes_.Item(at);
        if (param->ComboBoxControl().get() == &ComboBoxControl) {
            param->ComboBox_Change_Event();
            return;
        }
    }
}

void cParams::CheckBox_Click_Event(const forms::Control& CheckBoxControl) {
    for (int32_t at = 1; at <= check_boxes_.Count(); ++at) {
        auto param = check_boxes_.Item(at);
        if (param->CheckBoxControl().get() == &CheckBoxControl) {
            param->CheckBox_Click_Event();
            return;
        }
    }
}

void cParams::OptionButton_Click_Event(const forms::Control& OptionButtonControl) {
    // The Tag picks the option group. The button's position in that group, counted from 1, tells
    // the handler which option was clicked.
    auto group = option_buttons_.Item(OptionButtonControl.Tag());
    for (int32_t at = 1; at <= group->OptionButtonsCount(); ++at) {
        if (group->OptionButton(at).get() == &OptionButtonControl) {
            group->OptionButton_Click_Event(at);
            return;
        }
    }
}

// --- validity and what a write would send -------------------------------------------------------

bool cParams::AnyParameterValueIsInvalid() const { return !ControlsOfInvalidValues().empty(); }

std::vector<const forms::Control*> cParams::ControlsOfInvalidValues() const {
    // A value never read is not the device's, nor the user's: nothing to judge.
    std::vector<const forms::Control*> controls;
    // Only parameters that are available and have been read are judged, and invalidity is each
    // parameter's own ValueIsInvalid.
    auto judge = [&](const auto& param, const auto& control) {
        if (param->Available() && !param->Unread() && param->ValueIsInvalid()) controls.push_back(control.get());
    };
    // Text box controls come before combo box controls in the result, each in collection order.
    // Check boxes and other kinds are never judged.
    for (int32_t at = 1; at <= text_boxes_.Count(); ++at) {
        const auto param = text_boxes_.Item(at);
        judge(param, param->TextBoxControl());
    }
    for (int32_t at = 1; at <= combo_boxes_.Count(); ++at) {
        const auto param = combo_boxes_.Item(at);
        judge(param, param->ComboBoxControl());
    }
    return controls;
}

std::shared_ptr<runtime::Collection> cParams::GetAllParamsShouldBeWrittenToLns() const {
    auto result = std::make_shared<runtime::Collection>();
    // The order is that of ForEachInWriteOrder. It is kept by the property and name lists built
    // from this one.
    ForEachInWriteOrder([&](const auto& param) {
        if (param->Available() && !param->DontWriteToLns()) result->Add(runtime::Variant(param));
    });
    return result;
}

std::shared_ptr<runtime::Collection> cParams::GetAllCpsShouldBeWrittenToLns() const {
    auto result = std::make_shared<runtime::Collection>();
    // Compares by property name with a linear scan of what is already gathered, so two different
    // property objects with one name count as one.
    auto listed = [&](const PropertyRef& property) {
        for (const auto& item : *result) {
            auto cp = std::static_pointer_cast<lns::ConfigProperty>(item.ToObject());
            if (cp->Name() == property->Name()) return true;
        }
        return false;
    };
    const auto params = GetAllParamsShouldBeWrittenToLns();
    for (const auto& item : *params) {
        auto param = std::static_pointer_cast<ParamCommon>(item.ToObject());
        const auto& mirror = param->ConfigPropExt();
        PropertyRef mirrored = mirror ? mirror->ConfigProperty() : nullptr;
        PropertyRef own = param->ConfigProperty();
        // A parameter's own property is preferred to its mirror's, and only that preferred
        // property is checked against the list.
        PropertyRef property = own ? own : mirrored;
        // For example, when two parameters share one property, the first adds it and the second is
        // skipped. A parameter with neither an own nor a mirrored property adds nothing.
        if (!property || listed(property)) continue;
        // When a parameter has both its own and a mirrored property, both are added, own first.
        if (own) result->Add(runtime::Variant(own));
        if (mirrored) result->Add(runtime::Variant(mirrored));
    }
    return result;
}

std::shared_ptr<runtime::Collection> cParams::GetAllCpNamesShouldBeWrittenToLns() const {
    auto result = std::make_shared<runtime::Collection>();
    const auto properties = GetAllCpsShouldBeWrittenToLns();
    for (const auto& item : *properties) {
        auto cp = std::static_pointer_cast<lns::ConfigProperty>(item.ToObject());
        // Names come out in the same order as the properties, and null entries are skipped.
        if (cp) result->Add(runtime::Variant(cp->Name()));
    }
    return result;
}
