#include "platform/forms/common_dialog.h"

#include "platform/forms/event_loop.h"
#include "platform/forms/ui_services.h"
#include "platform/runtime/errors.h"

namespace forms {

CommonDialog::CommonDialog(std::string name, int16_t index)
    : Control(ControlKind::CommonDialog, std::move(name), index) {
    SetVisible(false);
}

std::string CommonDialog::FileTitle() const {
    const auto cut = FileName.find_last_of("\\/");
    return cut == std::string::npos ? FileName : FileName.substr(cut + 1);
}

void CommonDialog::ShowOpen() { ShowFileDialog(false); }
void CommonDialog::ShowSave() { ShowFileDialog(true); }

void CommonDialog::ShowFileDialog(bool save) {
    FileDialogRequest request{save, DialogTitle, Filter, FilterIndex, InitDir, FileName, DefaultExt, Flags};
    FileDialogAnswer answer;
    {
        // The dialog is modal like a message box: no timer ticks while it is open.
        MessageBoxOpen open;
        answer = Ui().FileDialog(request);
    }
    if (answer.Cancelled) {
        if (CancelError) runtime::Raise(runtime::err::DialogCancelled);
        return;
    }
    FileName = answer.FileName;
    FilterIndex = answer.FilterIndex;
}

}  // namespace forms
