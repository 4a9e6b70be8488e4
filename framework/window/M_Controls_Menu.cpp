/*
 * Handles the main window's menu bar. MenuToolClick dispatches a clicked tool by its name to the
 * window's parameter commands, help, documentation, about box, quit or device information. The
 * language tools go through SwitchLanguage, which stores the chosen language in the registry and
 * re-marks the Language band. The hiding helpers make tools invisible for each command mode. The
 * registry utility comes from the plug-in declarations, and Registry() raises ObjectNotSet when it
 * is not set.
 */
#include "framework/window/M_Controls_Menu.h"

#include <string>

#include "framework/host/M_PlugIn.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/window/M_HtmlHelp.h"
#include "framework/window/M_PlugInWindows.h"
#include "framework/window/M_Utilities.h"
#include "framework/window/frmMain.h"
#include "libs/utilities/RegistryUtility.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/forms/ui_services.h"
#include "platform/registry/hive.h"
#include "platform/runtime/errors.h"

namespace decl = M_PlugIn_Declarations;

namespace M_Controls {

namespace {

// Resource text id of the message shown after the stored language has changed.
constexpr int16_t kLanguageChanged = 1490;

RegistryUtility& Registry() {
    // Raising here stops a language switch before anything is read or written.
    if (!decl::gobjRegistryUtility) runtime::Raise(runtime::err::ObjectNotSet);
    return *decl::gobjRegistryUtility;
}

// The language every plug-in program starts in next; the running program keeps its own.
void SwitchLanguage(frmMain& Form, const forms::MenuTool& Tool) {
    // The stored language defaults to "0" when the value is missing; the tool's tag holds the
    // language that the tool selects.
    const int16_t current = M_PlugIn::LanguageOf(
        Registry().ReadString(registry::kHkeyLocalMachine, M_PlugIn::kPlugInsKey, "Options", "Language", "0"));
    const int16_t wanted = Tool.Tag().ToInt16();
    if (wanted != current) {
        Registry().WriteString(registry::kHkeyLocalMachine, M_PlugIn::kPlugInsKey, "Options", "Language",
                               std::to_string(wanted));
    }
    // The check follows the setting, which another plug-in may have changed meanwhile.
    MarkLanguage(*Form.ActiveBar, wanted);
    // No message is shown when the choice equals the stored value; otherwise the message names the
    // chosen tool's caption.
    if (wanted == current) return;
    const std::string prompt = StringTokenizer().FillPlaceholders(M_Resources::gLoadResString(kLanguageChanged),
                                                                  {runtime::Variant(Tool.Caption())});
    forms::MsgBox(prompt, forms::msgbox::Information, Form.Caption());
}

}  // namespace

void MenuToolClick(frmMain& Form, forms::MenuTool& Tool) {
    const std::string& name = Tool.Name();
    if (name == "German" || name == "English") {
        SwitchLanguage(Form, Tool);
    } else if (name == "SaveFile") {
        Form.SaveParameters();
    } else if (name == "OpenFile") {
        Form.LoadParameters();
    } else if (name == "ReadParameters") {
        Form.ReadParameters();
    } else if (name == "WriteParameters") {
        Form.WriteParameters();
    } else if (name == "SpreadParameters") {
        Form.SpreadParameters();
    } else if (name == "Manual") {
        M_HtmlHelp::ShowHtmlHelp(&Form, decl::gstrHelpFilePath, M_HtmlHelp::kDefaultTopic);
    } else if (name == "AppDoc") {
        M_Utilities::ShowDocument(decl::gstrAppDocPath);
    } else if (name == "About") {
        M_PlugInWindows::ShowAbout(&Form);
    } else if (name == "Quit") {
        // The hourglass is set before Unload so that it shows while the window closes.
        forms::Ui().SetMousePointer(forms::pointer::Hourglass);
        forms::Unload(Form);
    } else if (name == "DeviceInfo") {
        Form.ShowDeviceInfo();
    }
}

void HideParameterTools(forms::MenuBar& Bar) {
    auto& file = Bar.Band("File");
    // These names, including the separator spellings, must match the tool names of the File band
    // exactly.
    for (const char* tool : {"OpenFile", "SaveFile", "FileSeperator", "ReadParameters", "WriteParameters",
                             "SpreadParameters", "ParameterSeperator"}) {
        file.Tool(tool).SetVisible(false);
    }
}

void MarkLanguage(forms::MenuBar& Bar, int16_t Language) {
    auto& band = Bar.Band("Language");
    // Tool positions run from 1 to ToolCount, and separators are left unchecked.
    for (int16_t i = 1; i <= band.ToolCount(); ++i) {
        forms::MenuTool& tool = band.ToolAt(i);
        if (!tool.Separator()) tool.SetChecked(tool.Tag().ToInt16() == Language);
    }
}

void HideMenuTools(forms::MenuBar& Bar, int32_t Mode) {
    if (Mode == 2 || Mode == 3 || Mode == 4) HideParameterTools(Bar);
    auto& help = Bar.Band("Help");
    for (const char* tool : {"Manual", "AppDoc", "InfoSeperator"}) help.Tool(tool).SetVisible(false);
}

}  // namespace M_Controls
