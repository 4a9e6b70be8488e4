#include "plugins/cmdmodule/CmdModuleConfiguration.h"

#include <string>
#include <utility>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/params/device_enums.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/frmMain.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "plugins/cmdmodule/cmdmodule_declarations.h"

using M_Resources::gLoadResString;

namespace {

constexpr int32_t kConfigure = 1;

// The room operating modes offered, in list order: auto (the module decides), comfort,
// standby, economy. Bypass is not offered.
constexpr int32_t kOccupancyCommands[] = {OC_INVALID, OC_OCCUPIED, OC_STANDBY, OC_UNOCCUPIED};
constexpr int32_t kFanLevels[] = {1, 2, 3};

// Adds the pieces of text `TextId` as the entries of the parameter's list, with `Values` as
// their item data.
template <size_t N>
void AddItems(cParamComboBox& parameter, int16_t TextId, const int32_t (&Values)[N]) {
    for (size_t i = 0; i < N; ++i) {
        parameter.AddComboBoxItem(gLoadResString(TextId, static_cast<int16_t>(i + 1)), Values[i]);
    }
}

}  // namespace

CmdModuleConfiguration::CmdModuleConfiguration(std::shared_ptr<frmMain> window, int32_t Mode)
    : cConfiguration(window->AsConfigurationWindow(), M_PlugInSpecific_Declarations::kIniFileCpSection),
      form_(std::move(window)),
      mode_(Mode) {}

void CmdModuleConfiguration::FetchCPs() {
    namespace decl = M_PlugIn_Declarations;
    if (decl::gobjErrMng) decl::gobjErrMng->VqCallStack("[M_PlugIn] Public Sub FetchCPs()");
    cParams& parameters = *Parameters();
    frmMain& form = *form_;
    std::shared_ptr<cParamComboBox> combo;
    if (mode_ == kConfigure) {
        if (M_Controls::AddComboBoxCp(parameters, form, "OccCmdOn", 0, combo)) AddItems(*combo, 1033, kOccupancyCommands);
        if (M_Controls::AddComboBoxCp(parameters, form, "OccCmdOff", 1, combo)) AddItems(*combo, 1033, kOccupancyCommands);

        std::shared_ptr<cParamTextBox> text;
        if (M_Controls::AddTextBoxCp(parameters, form, "MaxSendTime", 0, text)) {
            text->SetSnvtType(SNVT_time_sec);
            text->SetTextBoxRangeMin(1);
            text->SetResolution(RES_1);
            text->SetTextBoxTitle(gLoadResString(1036, 1));
        }
        if (M_Controls::AddTextBoxCp(parameters, form, "HoldTimeMin", 1, text)) {
            text->SetSnvtType(SNVT_time_min);
            text->SetResolution(RES_1);
            text->SetTextBoxRangeMin(1);
            text->SetTextBoxTitle(gLoadResString(1040, 1));
        }
    }
    if (M_Controls::AddComboBoxCp(parameters, form, "DiscLevels", 2, combo)) AddItems(*combo, 1047, kFanLevels);
}
