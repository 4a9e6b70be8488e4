#include "framework/window/M_HtmlHelp.h"

#include "framework/host/M_Resources.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace M_HtmlHelp {

namespace {

constexpr int16_t kHelpFileNotFound = 1425;
constexpr int16_t kHelpComponentMissing = 1426;

}  // namespace

void ShowHtmlHelp(forms::Form* /*OwnerWindow*/, const std::string& HelpFile, int32_t ContextId) {
    bool shown = false;
    const int32_t error = runtime::ResumeNext([&] { shown = forms::Ui().ShowHelp(HelpFile, ContextId); });
    if (shown && error == 0) return;
    std::string prompt;
    if (error == runtime::err::FileNotFound) {
        prompt = M_Resources::gLoadResString(kHelpComponentMissing);
    } else {
        prompt = StringTokenizer().FillPlaceholders(M_Resources::gLoadResString(kHelpFileNotFound),
                                                    {runtime::Variant(HelpFile)});
    }
    runtime::ResumeNext([&] { forms::MsgBox(prompt, forms::msgbox::Critical, forms::AppTitle()); });
}

}  // namespace M_HtmlHelp
