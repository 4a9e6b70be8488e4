#include "framework/window/M_HtmlHelp.h"

#include "framework/host/M_Resources.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/files/paths.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace M_HtmlHelp {

namespace {

constexpr int16_t kHelpFileNotFound = 1425;
constexpr int16_t kHelpComponentMissing = 1426;

}  // namespace

void ShowHtmlHelp(forms::Form* /*OwnerWindow*/, const std::string& HelpFile, int32_t ContextId) {
    // The desktop and the user get the path as this system writes it; the help file's name may
    // come from an INI file that uses "\\".
    const std::string help_file = files::NativePathText(HelpFile);
    bool shown = false;
    const int32_t error = runtime::ResumeNext([&] { shown = forms::Ui().ShowHelp(help_file, ContextId); });
    if (shown && error == 0) return;
    std::string prompt;
    if (error == runtime::err::FileNotFound) {
        prompt = M_Resources::gLoadResString(kHelpComponentMissing);
    } else {
        prompt = StringTokenizer().FillPlaceholders(M_Resources::gLoadResString(kHelpFileNotFound),
                                                    {runtime::Variant(help_file)});
    }
    runtime::ResumeNext([&] { forms::MsgBox(prompt, forms::msgbox::Critical, forms::AppTitle()); });
}

}  // namespace M_HtmlHelp
