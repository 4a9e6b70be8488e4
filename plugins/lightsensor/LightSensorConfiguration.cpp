#include "plugins/lightsensor/LightSensorConfiguration.h"

#include <string>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls_Binding.h"
#include "framework/window/frmMain.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "plugins/lightsensor/lightsensor_declarations.h"

using M_Resources::gLoadResString;

LightSensorConfiguration::LightSensorConfiguration(std::shared_ptr<frmMain> window)
    : cConfiguration(window->AsConfigurationWindow(), M_PlugInSpecific_Declarations::kIniFileCpSection),
      form_(std::move(window)) {}

void LightSensorConfiguration::FetchCPs() {
    namespace decl = M_PlugIn_Declarations;
    if (decl::gobjErrMng) decl::gobjErrMng->VqCallStack("[M_PlugIn] Public Sub FetchCPs()");
    cParams& parameters = *Parameters();
    frmMain& form = *form_;

    std::shared_ptr<cParamTextBox> text;
    if (decl::glngCommandMode == 1) {
        // 0 switches sending off (the check boxes); a time typed in the box starts at 1 s.
        const struct {
            const char* Name;
            int16_t Box;
            int16_t Title;
        } send_times[] = {{"MaxSendTime", 0, 1051}, {"MinSendTime", 1, 1052}};
        for (const auto& send : send_times) {
            if (!M_Controls::AddTextBoxCp(parameters, form, send.Name, send.Box, text)) continue;
            text->SetSnvtType(SNVT_time_sec);
            text->SetRangeMin(0);
            text->SetTextBoxRangeMin(1.0f);
            text->SetTextBoxTitle(gLoadResString(send.Title, 1));
        }
    }
    if (M_Controls::AddTextBoxCp(parameters, form, "MinDeltaLevel", 2, text)) {
        text->SetSnvtType(SNVT_lev_cont);
        text->SetRangeMin(0.5f);
        text->SetRangeMax(100.0f);
        text->SetTextBoxTitle(gLoadResString(1056, 1));
    }

    // The gain's multiplier (bytes 1 and 2) and divisor (bytes 3 and 4): read, saved and loaded
    // with the set, but written by the calibration alone.
    const struct {
        const char* Name;
        int16_t BytePos;
    } gains[] = {{"Gain_MUL", 1}, {"Gain_DIV", 3}};
    std::shared_ptr<cParam2Byte> gain;
    for (const auto& part : gains) {
        if (!M_Controls::Add2ByteCp(parameters, "Gain", gain, part.Name)) continue;
        gain->ConsiderPartOfCpOnly(part.BytePos);
        gain->SetDontWriteToLns(true);
    }
}
