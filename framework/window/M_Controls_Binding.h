#pragma once

#include <cstdint>
#include <memory>
#include <string>


class cParams;
class cParamTextBox;
class cParamComboBox;
class cParamCheckBox;
class cParamOptBtn;
class cParam1Byte;
class cParam2Byte;
class frmMain;
class cMonitorPoints;
class cMonitorPoint;

namespace lns {
class LonMarkObject;
}
namespace forms {
class ComboBox;
}

// The binding helpers of the device layers: each joins a property or variable, named as the
// plug-in INI names it, to a control of the main window through the parameter registry, and
// answers whether the INI table of the device template lists the name. A name it does not list
// still gets its parameter, without property, so its control shows locked.
namespace M_Controls {

// The device layer's INI sections of its properties and variables (trailing blank included).
struct BindingSections {
    std::string Cp;
    std::string Nv;
};
void SetBindingSections(BindingSections Sections);
const BindingSections& CurrentBindingSections();

// Text box `ControlIndex` of `Form` bound to the property `CpName` of the command's LonMark
// object (IsDeviceCp: of the device itself), registered in `Parameters` under `Name` (CpName
// when empty).
bool AddTextBoxCp(cParams& Parameters, frmMain& Form, const std::string& CpName, int16_t ControlIndex,
                  std::shared_ptr<cParamTextBox>& Parameter, const std::string& Name = {}, bool IsDeviceCp = false);
bool AddComboBoxCp(cParams& Parameters, frmMain& Form, const std::string& CpName, int16_t ControlIndex,
                   std::shared_ptr<cParamComboBox>& Parameter, const std::string& Name = {},
                   bool IsDeviceCp = false);

// Check box `ControlIndex` bound to the property `CpName`. A property of the LonMark object is
// taken from the object's own list even where the INI places it on a variable.
bool AddCheckBoxCp(cParams& Parameters, frmMain& Form, const std::string& CpName, int16_t ControlIndex,
                   std::shared_ptr<cParamCheckBox>& Parameter, const std::string& Name = {},
                   bool IsDeviceCp = false);
// The kinds without a control of their own: the caller adds the option buttons itself.
bool AddOptionButtonCp(cParams& Parameters, const std::string& CpName, std::shared_ptr<cParamOptBtn>& Parameter,
                       const std::string& Name = {}, bool IsDeviceCp = false);
bool Add1ByteCp(cParams& Parameters, const std::string& CpName, std::shared_ptr<cParam1Byte>& Parameter,
                const std::string& Name = {}, bool IsDeviceCp = false);
// Like AddCheckBoxCp, the LonMark object's own list only.
bool Add2ByteCp(cParams& Parameters, const std::string& CpName, std::shared_ptr<cParam2Byte>& Parameter,
                const std::string& Name = {}, bool IsDeviceCp = false);

// The item data of the selected entry, kNoItemData when no entry is selected.
inline constexpr int32_t kNoItemData = INT32_MIN;
int32_t GetSelectedItemData(const forms::ComboBox& ComboBox);

// A monitor point in `MonitorPoints` for the variable `NvName` of a LonMark object (IsLmoNv;
// `LonmarkObject`, the command's when null) or of the device, named `Name` (NvName when empty),
// of monitoring type 0: the device layer sets its monitor settings. A variable the INI table
// does not list still gets its point, without variable.
bool AddMonitorPointNv(cMonitorPoints& MonitorPoints, const std::string& NvName, bool IsLmoNv,
                       std::shared_ptr<cMonitorPoint>& MonitorPoint, const std::string& Name = {},
                       const std::shared_ptr<lns::LonMarkObject>& LonmarkObject = nullptr);

// Removes the first item of combo box `ComboBoxIndex` whose item data is `ItemData`.
void RemoveComboBoxItemByItemData(frmMain& Form, int16_t ComboBoxIndex, int32_t ItemData);

}  // namespace M_Controls
