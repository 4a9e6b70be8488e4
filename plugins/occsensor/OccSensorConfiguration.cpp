#include "plugins/occsensor/OccSensorConfiguration.h"

#include <string>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/frmMain.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "platform/forms/combo_box.h"
#include "plugins/occsensor/occsensor_declarations.h"

using M_Resources::gLoadResString;

namespace {

// The items of the combo boxes, one piece of the text each.
constexpr int16_t kCommandItems = 1033;
constexpr int16_t kIndicatorItems = 1047;

}  // namespace

OccSensorConfiguration::OccSensorConfiguration(std::shared_ptr<frmMain> window)
    : cConfiguration(window->AsConfigurationWindow(), M_PlugInSpecific_Declarations::kIniFileCpSection),
      form_(std::move(window)) {}

void OccSensorConfiguration::FetchCPs() {
    namespace decl = M_PlugIn_Declarations;
    if (decl::gobjErrMng) decl::gobjErrMng->VqCallStack("[M_PlugIn] Public Sub FetchCPs()");
    cParams& parameters = *Parameters();
    frmMain& form = *form_;
    auto add_items = [](cParamComboBox& parameter, int16_t text_id, int16_t count) {
        auto& box = *parameter.ComboBoxControl();
        for (int16_t piece = 1; piece <= count; ++piece) {
            box.AddItem(gLoadResString(text_id, piece));
            box.SetItemData(box.NewIndex(), piece - 1);
        }
    };
    std::shared_ptr<cParamComboBox> combo;
    if (M_Controls::AddComboBoxCp(parameters, form, "OccIndicator", 2, combo)) add_items(*combo, kIndicatorItems, 2);
    if (M_Controls::AddComboBoxCp(parameters, form, "OccCmdOn", 0, combo)) add_items(*combo, kCommandItems, 4);
    if (M_Controls::AddComboBoxCp(parameters, form, "OccCmdOff", 1, combo)) add_items(*combo, kCommandItems, 4);

    std::shared_ptr<cParamTextBox> text;
    if (M_Controls::AddTextBoxCp(parameters, form, "MaxSendTime", 0, text)) {
        text->SetSnvtType(SNVT_time_sec);
        text->SetRangeMin(0);
        text->SetTextBoxRangeMin(1);
        text->SetResolution(RES_1);
        text->SetTextBoxTitle(gLoadResString(1036, 1));
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "Debounce", 2, text)) {
        text->SetSnvtType(SNVT_time_sec);
        text->SetResolution(RES_1);
        text->SetRangeMax(6553);
        text->SetTextBoxTitle(gLoadResString(1041));
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "AlarmCheckTime", 3, text)) {
        text->SetSnvtType(SNVT_time_sec);
        text->SetRangeMin(1);
        text->SetRangeMax(60);
        text->SetTextBoxTitle(gLoadResString(1051));
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "AlarmPulseCount", 4, text)) {
        text->SetSnvtType(unsigned_);
        text->SetRangeMin(1);
        text->SetRangeMax(255);
        text->SetTextBoxTitle(gLoadResString(1052));
    }
}
