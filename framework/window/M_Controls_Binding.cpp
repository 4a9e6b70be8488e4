/*
 * Binds the device layer's configuration properties and network variables to the main window's
 * controls and to monitor points. Each Add helper looks the name up through M_LNS_Utilities in the
 * INI section stored by SetBindingSections. It then registers a parameter or monitor point in the
 * given registry whether or not the lookup succeeded, passing a null property or variable when it
 * failed, and returns the lookup result. The stored sections are file-wide state, so
 * SetBindingSections must run before the first Add call; until then both section names are empty.
 * Two small combo box helpers read and remove items by their item data.
 */
#include "framework/window/M_Controls_Binding.h"

#include <utility>

#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/cMonitorPoints.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/frmMain.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/text_box.h"

namespace decl = M_PlugIn_Declarations;

namespace M_Controls {

namespace {

// Shared by every lookup in this file and replaced as a whole by SetBindingSections.
BindingSections sections;

// Where a kind looks for a property of the LonMark object: also on the object's variables, or
// in the object's own list only.
enum class ObjectLookUp { WithVariables, OwnOnly };

// The property of the command's LonMark object (or of its device), or nullptr when the INI
// table does not list it; Found tells which.
std::shared_ptr<lns::ConfigProperty> FindCp(const std::string& CpName, bool IsDeviceCp, bool& Found,
                                            ObjectLookUp LookUp = ObjectLookUp::WithVariables) {
    // Found is reset first, so a fetch that leaves it untouched counts as not found. The property
    // is returned only when Found is true; otherwise the result is nullptr, whatever the fetch
    // left in property.
    std::shared_ptr<lns::ConfigProperty> property;
    Found = false;
    // Device properties are looked up on the application device. Object properties come either
    // from the object's own list (FetchLmoCp) or from the search that also covers its variables
    // (FetchNvCp).
    if (IsDeviceCp) {
        M_LNS_Utilities::FetchDevCp(CpName, sections.Cp, decl::gobjAppDevice, property, &Found);
    } else if (LookUp == ObjectLookUp::OwnOnly) {
        M_LNS_Utilities::FetchLmoCp(CpName, sections.Cp, decl::gobjLonMarkObject, property, &Found);
    } else {
        M_LNS_Utilities::FetchNvCp(CpName, sections.Cp, decl::gobjLonMarkObject, property, &Found);
    }
    return Found ? property : nullptr;
}

// Returns a reference to one of its arguments, so the result stays valid only while both strings
// live; the callers use it within the same call expression.
const std::string& ParameterName(const std::string& CpName, const std::string& Name) {
    return Name.empty() ? CpName : Name;
}

// The control is looked up by array name and index. shared_from_this turns it into a shared_ptr,
// which requires the control to be owned by a shared_ptr already; static_pointer_cast then
// restores the concrete type T.
template <class T>
std::shared_ptr<T> ControlOf(frmMain& Form, const char* name, int16_t index) {
    return std::static_pointer_cast<T>(Form.Item<T>(name, index).shared_from_this());
}

}  // namespace

// Takes the sections by value and moves them in, so both section names are replaced at once.
void SetBindingSections(BindingSections Sections) { sections = std::move(Sections); }
const BindingSections& CurrentBindingSections() { return sections; }

bool AddTextBoxCp(cParams& Parameters, frmMain& Form, const std::string& CpName, int16_t ControlIndex,
                  std::shared_ptr<cParamTextBox>& Parameter, const std::string& Name, bool IsDeviceCp) {
    bool found = false;
    auto property = FindCp(CpName, IsDeviceCp, found);
    // The parameter is registered even when found is false; it then has a null property.
    Parameter = Parameters.AddTextBoxParameter(ParameterName(CpName, Name),
                                               ControlOf<forms::TextBox>(Form, "TextBox", ControlIndex), property,
                                               CpName);
    return found;
}

bool AddComboBoxCp(cParams& Parameters, frmMain& Form, const std::string& CpName, int16_t ControlIndex,
                   std::shared_ptr<cParamComboBox>& Parameter, const std::string& Name, bool IsDeviceCp) {
    bool found = false;
    auto property = FindCp(CpName, IsDeviceCp, found);
    Parameter = Parameters.AddComboBoxParameter(ParameterName(CpName, Name),
                                                ControlOf<forms::ComboBox>(Form, "ComboBox", ControlIndex), property,
                                                CpName);
    return found;
}

bool AddCheckBoxCp(cParams& Parameters, frmMain& Form, const std::string& CpName, int16_t ControlIndex,
                   std::shared_ptr<cParamCheckBox>& Parameter, const std::string& Name, bool IsDeviceCp) {
    bool found = false;
    auto property = FindCp(CpName, IsDeviceCp, found, ObjectLookUp::OwnOnly);
    Parameter = Parameters.AddCheckBoxParameter(ParameterName(CpName, Name),
                                                ControlOf<forms::CheckBox>(Form, "CheckBox", ControlIndex), property,
                                                CpName);
    return found;
}

bool AddOptionButtonCp(cParams& Parameters, const std::string& CpName, std::shared_ptr<cParamOptBtn>& Parameter,
                       const std::string& Name, bool IsDeviceCp) {
    bool found = false;
    auto property = FindCp(CpName, IsDeviceCp, found);
    Parameter = Parameters.AddOptionButtonParameter(ParameterName(CpName, Name), property, CpName);
    return found;
}

bool Add1ByteCp(cParams& Parameters, const std::string& CpName, std::shared_ptr<cParam1Byte>& Parameter,
                const std::string& Name, bool IsDeviceCp) {
    bool found = false;
    auto property = FindCp(CpName, IsDeviceCp, found);
    Parameter = Parameters.Add1ByteParameter(ParameterName(CpName, Name), property, CpName);
    return found;
}

bool Add2ByteCp(cParams& Parameters, const std::string& CpName, std::shared_ptr<cParam2Byte>& Parameter,
                const std::string& Name, bool IsDeviceCp) {
    bool found = false;
    auto property = FindCp(CpName, IsDeviceCp, found, ObjectLookUp::OwnOnly);
    Parameter = Parameters.Add2ByteParameter(ParameterName(CpName, Name), property, CpName);
    return found;
}

int32_t GetSelectedItemData(const forms::ComboBox& ComboBox) {
    const int32_t selected = ComboBox.ListIndex();
    // A ListIndex below zero means no entry is selected. For example, -1 yields kNoItemData
    // (INT32_MIN) and the list is not indexed.
    return selected < 0 ? kNoItemData : ComboBox.ItemData(selected);
}

bool AddMonitorPointNv(cMonitorPoints& MonitorPoints, const std::string& NvName, bool IsLmoNv,
                       std::shared_ptr<cMonitorPoint>& MonitorPoint, const std::string& Name,
                       const std::shared_ptr<lns::LonMarkObject>& LonmarkObject) {
    std::shared_ptr<lns::NetworkVariable> variable;
    bool found = false;
    if (IsLmoNv) {
        // A null LonmarkObject falls back to the command's global LonMark object, while device
        // variables always use the application device.
        M_LNS_Utilities::FetchNv(NvName, sections.Nv, LonmarkObject ? LonmarkObject : decl::gobjLonMarkObject,
                                 variable, &found);
    } else {
        M_LNS_Utilities::FetchDevNv(NvName, sections.Nv, decl::gobjAppDevice, variable, &found);
    }
    MonitorPoint = MonitorPoints.AddMonitorPoint(Name.empty() ? NvName : Name, found ? variable : nullptr, 0);
    return found;
}

void RemoveComboBoxItemByItemData(frmMain& Form, int16_t ComboBoxIndex, int32_t ItemData) {
    auto& combo = Form.Item<forms::ComboBox>("ComboBox", ComboBoxIndex);
    // The loop stops at the first match, so positions shifted by RemoveItem are never read. When
    // nothing matches, the list is left unchanged.
    for (int32_t position = 0; position < combo.ListCount(); ++position) {
        if (combo.ItemData(position) == ItemData) {
            combo.RemoveItem(position);
            return;
        }
    }
}

}  // namespace M_Controls
