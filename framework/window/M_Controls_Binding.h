#pragma once

#include <cstdint>
#include <memory>
#include <string>


class cParams;
class cParamTextBox;
class cParamComboBox;
class frmMain;
class cMonitorPoints;
class cMonitorPoint;

namespace lns {
class LonMarkObject;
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
