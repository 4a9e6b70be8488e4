#include "plugins/cmdmodule/CmdModuleMonitoring.h"

#include "framework/params/cParamComboBox.h"
#include "framework/params/cParams.h"
#include "framework/window/frmMain.h"
#include "platform/forms/text_box.h"
#include "plugins/cmdmodule/fan_level.h"

namespace {

constexpr const char* kFanOutput = "nvoCmFanSpeed";
constexpr int16_t kFanLevelBox = 5;

}  // namespace

CmdModuleMonitoring::CmdModuleMonitoring(const std::shared_ptr<frmMain>& Window)
    : cOutputMonitoring(Window, {{"nvoCmOccSensor", 3}, {"nvoCmManOccCmd", 2}, {kFanOutput, 4}}, {kFanLevelBox}) {
    TellFailureOncePerSwitchOn();
}

void CmdModuleMonitoring::OutputUpdated(const std::string& MonitorPointName, const std::string& Value) {
    if (MonitorPointName != kFanOutput) return;
    int32_t levels = 0;
    if (const auto parameters = Window().Parameters()) levels = parameters->ComboBoxParameterByName("DiscLevels")->Value();
    Window().Item<forms::TextBox>("TextBox", kFanLevelBox).SetText(FanLevelText(levels, Value));
}
