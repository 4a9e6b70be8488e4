// The headless tour of the switch plug-in: the real program on the scripted desktop, started
// with the command line a network tool gives it, with a user who reads what the window shows and
// then either chooses a standard function and presses OK (configure command) or presses the
// first input button it may (control command) and closes the window. Usage:
//   TorvaSwitchTour function:<standard function> /CLASSID:28/COMMANDID:13/OBJECTNAME:<object path>
//   TorvaSwitchTour press /CLASSID:28/COMMANDID:22/OBJECTNAME:<object path>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/host/RunPlugIn.h"
#include "platform/forms/button_line.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_services.h"
#include "plugins/switch/SwitchWindow.h"
#include "plugins/switch/switch_program.h"
#include "plugins/switch/tour/scripted_user.h"

namespace {

constexpr const char* kFunctionAction = "function:";
constexpr const char* kPressAction = "press";

void PrintValues(const SwitchWindow& window) {
    const auto& functions = window.Item<forms::ComboBox>("ComboBox", 0);
    std::printf("  %-28s %s\n", "Standard function", functions.Text().c_str());
    const struct {
        const char* Label;
        int16_t Box;
    } rows[] = {{"Short hold time (s)", 0}, {"Scene number", 1}, {"Dim step width (%)", 6}};
    for (const auto& row : rows) {
        std::printf("  %-28s %s\n", row.Label, window.Item<forms::TextBox>("TextBox", row.Box).Text().c_str());
    }
}

void Act(SwitchWindow& window, const std::string& action) {
    std::printf("The window \"%s\" is shown.\n", window.Caption().c_str());
    if (action == kPressAction) {
        const int16_t input = switch_tour::PressFirstInput(window);
        if (input == 0) {
            std::printf("No input button may be pressed; the user closes the window.\n");
        } else {
            std::printf("The user presses and releases the button of input %d and closes the window.\n", input);
        }
        window.VQButtonLine->UserCancel();
        return;
    }
    const std::string function = action.substr(std::string(kFunctionAction).size());
    std::printf("It read the device:\n");
    PrintValues(window);
    std::printf("The user chooses the standard function \"%s\" and presses OK.\n", function.c_str());
    if (!switch_tour::ChooseFunctionAndPressOK(window, function)) {
        std::printf("The list offers no such function; the user cancels.\n");
        window.VQButtonLine->UserCancel();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string action = argc > 1 ? argv[1] : "";
    if (argc < 3 || (action != kPressAction && !action.starts_with(kFunctionAction))) {
        std::fprintf(stderr, "usage: %s function:<standard function>|press /CLASSID:28/COMMANDID:<id>/OBJECTNAME:<object path>\n",
                     argv[0]);
        return 2;
    }
    auto ui = std::make_shared<forms::ScriptedUi>();
    forms::SetUi(ui);
    const switch_tour::ScriptedUser user([&](SwitchWindow& window) { Act(window, action); });
    std::vector<char*> args = {argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    const int status = host::RunPlugIn(static_cast<int>(args.size()), args.data(), switch_plugin::Program());
    for (const auto& line : ui->Log) std::printf("  (%s)\n", line.c_str());
    if (!user.Acted()) {
        std::fprintf(stderr, "The plug-in did not show its window.\n");
        return 1;
    }
    return status;
}
