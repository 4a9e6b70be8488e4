#include "libs/errmng/VQ_ErrMng.h"

#include <string>

#include "libs/errmng/frmError.h"
#include "libs/errmng/protocol_files.h"
#include "libs/errmng/resource.h"
#include "libs/errmng/texts.h"
#include "libs/utilities/FormUtility.h"
#include "platform/automation/class_table.h"
#include "platform/forms/control.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/on_exit.h"

namespace {

using errmng::Text;

// Errors after which nothing more should be built: the memory itself is short.
bool IsMemoryError(int32_t number) {
    return number == runtime::err::OutOfMemory || number == runtime::err::ResourceNotFound ||
           number == runtime::err::OutOfMemoryHr;
}

}  // namespace

// The dialog is not loaded here: a hidden window would keep the program from ending once its
// main window has gone. Each error applies the texts before it shows the dialog.
VQ_ErrMng::VQ_ErrMng() {
    EnterMembersOnFirstUse([this] { EnterLateBoundMembers(); });
}

void VQ_ErrMng::VqErrProductName(const std::string& value) {
    product_name_ = value;
    ErrorDialogValues().VqErrProductName(value);
}

void VQ_ErrMng::VqErrAppPath(const std::string& value) {
    app_path_ = value;
    ErrorDialogValues().VqErrAppPath(value);
}

void VQ_ErrMng::VqErrLanguage(int16_t value) {
    language_ = value;
    ErrorDialogValues().VqErrLanguage(value);
}

void VQ_ErrMng::VqCallStack(const std::string& strCall) {
    if (busy_) return;
    trace_.Record(runtime::Format(runtime::CurrentClock().Now(), "hh:nn:ss") + " " + strCall);
}

void VQ_ErrMng::VqWriteLogfile(const std::string& Protocol) {
    if (log_file_.empty()) return;
    if (auto path = errmng::FileInFolder(app_path_, log_file_)) {
        errmng::AppendWithLineEnd(*path, Protocol);
    }
}

void VQ_ErrMng::SetErrorValues(int32_t ErrorLine, const runtime::AutomationError& ErrorObject,
                               const std::string& Module, const std::string& Procedure) {
    // The protocol is what support reads: the technical detail goes with the description.
    std::string description = ErrorObject.Description;
    if (!ErrorObject.Detail.empty()) description += " [" + ErrorObject.Detail + "]";
    error_values_ = {Module, Procedure, std::to_string(ErrorLine),
                     std::to_string(ErrorObject.Number), description};
}

void VQ_ErrMng::ShowMemoryMessage() const {
    forms::MsgBox(Resource::LoadResText(Text::kMemoryMessage, language_),
                  forms::msgbox::Critical | forms::msgbox::OKOnly,
                  Resource::LoadResText(Text::kError, language_));
}

int VQ_ErrMng::VqOnError(int32_t ErrorLine, const runtime::AutomationError& ErrorObject,
                         const std::string& Module, const std::string& Procedure) {
    runtime::ResumeNext([] { forms::Ui().SetMousePointer(forms::pointer::Default); });
    if (IsMemoryError(ErrorObject.Number)) {
        ShowMemoryMessage();
        result_ = runtime::ErrorHandler::kEndProgram;
        return result_;
    }
    // The dialog serves every manager of the thread: another plug-in object's error must not
    // take over (or close) the dialog a user is still reading.
    if (busy_ || ErrorDialogShown()) {
        return ReportWhileDialogOpen(ErrorLine, ErrorObject, Module, Procedure);
    }

    busy_ = true;
    runtime::OnExit not_busy([this] { busy_ = false; });

    frmError& dialog = ErrorDialog();
    dialog.SetHeight(frmError::kOpeningHeight);
    SetErrorValues(ErrorLine, ErrorObject, Module, Procedure);
    // Module, procedure, line and number; the description is left to the protocol.
    for (int16_t i = 0; i < 4; ++i) {
        dialog.Item<forms::Control>("lblError", i)
            .SetCaption(error_values_[static_cast<size_t>(i)]);
    }

    // From here on nothing may keep the user from seeing the error: each step that fails is
    // passed over.
    std::string protocol;
    runtime::ResumeNext([&] { protocol = BuildProtocol(); });
    runtime::ResumeNext([&] { dialog.Protocol(protocol); });
    runtime::ResumeNext([&] { FormUtility().CenterForm(dialog, parent_form_.get()); });
    if (save_log_) runtime::ResumeNext([&] { VqWriteLogfile(protocol); });
    runtime::ResumeNext([&] { ApplyLanguageTexts(); });
    // Without a display nobody sees the dialog: whoever started the program still learns why.
    runtime::ResumeNext([&] { forms::Ui().TellUnseenWindow(dialog.Caption(), DialogSummary()); });
    runtime::ResumeNext([] { forms::Ui().Beep(); });
    result_ = static_cast<int16_t>(ShowDialog());
    return result_;
}

// The dialog waits for the user; whatever ends the wait, it is closed afterwards so that the
// next error can show it again.
int VQ_ErrMng::ShowDialog() {
    frmError& dialog = ErrorDialog();
    runtime::ResumeNext([&] { dialog.Show(forms::FormShow::Modal); });
    if (dialog.IsLoaded()) runtime::ResumeNext([&] { forms::Unload(dialog); });
    return runtime::ErrorHandler::kLeave;
}

// An event handler that runs while the dialog is open may fail too, in this program or through
// another manager of the thread. A second dialog over the first would hide which error the user
// is looking at, so this one goes to the log only; the error values of the first stay as they
// were for the dialog's protocol.
int VQ_ErrMng::ReportWhileDialogOpen(int32_t ErrorLine, const runtime::AutomationError& ErrorObject,
                                     const std::string& Module, const std::string& Procedure) {
    auto first_error = error_values_;
    runtime::OnExit restore([&] { error_values_ = first_error; });
    SetErrorValues(ErrorLine, ErrorObject, Module, Procedure);
    if (save_log_) {
        std::string protocol;
        runtime::ResumeNext([&] { protocol = BuildProtocol(); });
        runtime::ResumeNext([&] { VqWriteLogfile(protocol); });
    }
    result_ = runtime::ErrorHandler::kLeave;
    return result_;
}

std::string VQ_ErrMng::DialogSummary() const {
    std::string summary = Resource::LoadResText(Text::kUnexpectedError, language_);
    for (size_t i = 0; i < error_values_.size(); ++i) {
        const auto label =
            Resource::LoadResText(Text::kValueLabels, language_, static_cast<int16_t>(i + 1));
        summary += (i == 0 ? " " : ", ") + label + " " + error_values_[i];
    }
    return summary;
}

void VQ_ErrMng::ApplyLanguageTexts() {
    frmError& dialog = ErrorDialog();
    auto text = [this](int32_t id, int16_t piece = 1) {
        return Resource::LoadResText(id, language_, piece);
    };
    auto control = [&dialog](const char* name, int16_t index = -1) -> forms::Control& {
        return dialog.Item<forms::Control>(name, index);
    };
    runtime::ResumeNext(
        [&] { dialog.SetCaption(text(Text::kError) + " (" + product_name_ + ")"); });
    runtime::ResumeNext([&] { control("lblText").SetCaption(text(Text::kUnexpectedError)); });
    for (int16_t i = 0; i < 4; ++i) {
        runtime::ResumeNext([&] {
            control("lblErrTitel", i).SetCaption(text(Text::kValueLabels, int16_t(i + 1)));
        });
    }
    const std::pair<const char*, int32_t> buttons[] = {
        {"cmdGoFurther", Text::kContinue},
        {"cmdDetails", Text::kDetails},
        {"cmdPrint", Text::kPrint},
        {"cmdSave", Text::kSave},
    };
    for (const auto& button : buttons) {
        runtime::ResumeNext([&] { control(button.first).SetCaption(text(button.second)); });
    }

    auto tip = [&](int32_t id) { return tooltips_ ? text(id) : std::string(); };
    for (int16_t i = 0; i < 4; ++i) {
        runtime::ResumeNext([&] { control("lblError", i).SetToolTipText(tip(Text::kDetailsTip)); });
        runtime::ResumeNext(
            [&] { control("lblErrTitel", i).SetToolTipText(tip(Text::kDetailsTip)); });
    }
    const std::pair<const char*, int32_t> button_tips[] = {
        {"cmdGoFurther", Text::kContinueTip},
        {"cmdDetails", Text::kDetailsTip},
        {"cmdPrint", Text::kPrintTip},
        {"cmdSave", Text::kSaveTip},
    };
    for (const auto& button : button_tips) {
        runtime::ResumeNext([&] { control(button.first).SetToolTipText(tip(button.second)); });
    }
}

void RegisterErrMngClass() {
    automation::RegisterClass(VQ_ErrMng::kProgId, VQ_ErrMng::kClassId,
                              [] { return std::make_shared<VQ_ErrMng>(); });
}
