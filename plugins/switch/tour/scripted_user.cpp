#include "plugins/switch/tour/scripted_user.h"

#include <string>
#include <utility>

#include "framework/params/cParamComboBox.h"
#include "framework/params/cParams.h"
#include "platform/forms/button_line.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/user_input.h"
#include "plugins/switch/SwitchConfiguration.h"
#include "plugins/switch/SwitchWindow.h"
#include "plugins/switch/switch_controls.h"
#include "plugins/switch/switch_program.h"

namespace switch_tour {

namespace {

constexpr float kInsideButton = 10;

// Selects the entry of item data `Data`, adding it (as the number) when the list lacks it.
void Choose(forms::ComboBox& list, int32_t Data) {
    for (int32_t position = 0; position < list.ListCount(); ++position) {
        if (list.ItemData(position) == Data) return list.SetListIndex(position);
    }
    list.AddItem(std::to_string(Data));
    list.SetItemData(list.NewIndex(), Data);
    list.SetListIndex(list.NewIndex());
}

}  // namespace

ScriptedUser::ScriptedUser(std::function<void(SwitchWindow&)> act)
    : frame_testing::ScriptedUser(switch_plugin::MainWindow(), [act = std::move(act)](frmMain& window) {
          act(static_cast<SwitchWindow&>(window));
      }) {}

bool ChooseFunctionAndPressOK(SwitchWindow& window, const std::string& Function) {
    auto& list = window.Item<forms::ComboBox>("ComboBox", switch_controls::kFunctionList);
    for (int32_t position = 0; position < list.ListCount(); ++position) {
        if (list.List(position) != Function) continue;
        list.SetListIndex(position);
        window.VQButtonLine->UserOK();
        return true;
    }
    return false;
}

bool ChooseEventAndPressOK(SwitchWindow& window, const std::string& Event, int32_t Command) {
    auto* configuration = window.Configuration();
    if (!configuration) return false;
    const auto& list = configuration->Parameters()->ComboBoxParameterByName(Event)->ComboBoxControl();
    for (int32_t position = 0; list && position < list->ListCount(); ++position) {
        if (list->ItemData(position) != Command) continue;
        list->SetListIndex(position);
        window.VQButtonLine->UserOK();
        return true;
    }
    return false;
}

void ChooseChannelTypes(SwitchWindow& window, const ChannelTypes& Types) {
    Choose(window.Item<forms::ComboBox>("ComboBox", switch_controls::kOutputTypeList), Types.Output);
    Choose(window.Item<forms::ComboBox>("ComboBox", switch_controls::kPrimeInputTypeList), Types.PrimeInput);
    Choose(window.Item<forms::ComboBox>("ComboBox", switch_controls::kSecInputTypeList), Types.SecInput);
    if (auto* configuration = window.Configuration()) {
        if (auto priority = configuration->Parameters()->ComboBoxParameterByName("SecInputPriority")) {
            Choose(*priority->ComboBoxControl(), priority->Value());
        }
    }
}

void ChooseChannelTypesAndPressOK(SwitchWindow& window, const ChannelTypes& Types) {
    ChooseChannelTypes(window, Types);
    window.VQButtonLine->UserOK();
}

int16_t PressFirstInput(SwitchWindow& window) {
    for (int16_t index = 0; index < switch_controls::kInputCount; ++index) {
        auto& button = window.Item<forms::CommandButton>("cmdButton", index);
        if (!button.Enabled()) continue;
        if (!forms::user::MouseDown(button, forms::user::mouse_button::Left, 0, kInsideButton, kInsideButton)) continue;
        forms::user::MouseUp(button, forms::user::mouse_button::Left, 0, kInsideButton, kInsideButton);
        return static_cast<int16_t>(index + 1);
    }
    return 0;
}

}  // namespace switch_tour
