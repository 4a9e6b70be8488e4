/*
 * Builds the error dialog's controls, handles its four buttons and keeps one dialog per thread.
 * The form opens at a height that shows only the icon, the message and the first two buttons.
 * Details enlarges it to reveal the four title/value label pairs and the Print and Save buttons,
 * which all lie below that height. Print wraps the held protocol for the printer, and Save writes
 * it as the product name plus ".ERR" in the application folder. The accessors at the end share one
 * thread-local slot: only ErrorDialog loads the window, and ResetErrorDialog unloads and forgets
 * it.
 */
#include "libs/errmng/frmError.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "libs/errmng/error_icon.h"
#include "libs/errmng/print_wrap.h"
#include "libs/errmng/protocol_files.h"
#include "libs/errmng/resource.h"
#include "libs/errmng/texts.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/files/file_io.h"
#include "platform/forms/picture.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/ui_services.h"

namespace {

using errmng::Text;

// Width of the right-hand button strip; the strip is placed so that its right edge meets the
// client width.
constexpr int32_t kButtonsWidth = 1260;
constexpr int16_t kAlignRight = 4;

}  // namespace

frmError::frmError() : forms::Form("frmError") {}

void frmError::CreateControls() {
    SetBorderStyle(forms::form_border::FixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    // The frame width is added so that the client area itself is exactly kClientWidth, whatever
    // the border takes.
    SetWidth(kClientWidth + NonClientWidth());
    SetHeight(kOpeningHeight);

    auto icon = Add<forms::PictureBox>("Picture1");
    icon->SetBorderStyle(0);
    icon->SetAutoSize(true);
    icon->Move(105, 105, 480, 480);
    icon->SetPicture(forms::LoadPicture(errmng::ErrorIconPng()));

    auto message = Add<forms::Label>("lblText");
    message->Move(945, 105, 1890, 735);

    // The buttons stand in a strip along the right edge; Print and Save lie below the opening
    // height and come into view with Details.
    auto strip = Add<forms::PictureBox>("picButtons");
    strip->SetBorderStyle(0);
    strip->SetAlign(kAlignRight);
    // The strip spans the client height of the expanded dialog. At the opening height, Print (top
    // 1050) and Save (top 1470) lie outside the window.
    strip->Move(kClientWidth - kButtonsWidth, 0, kButtonsWidth, kDetailsHeight - NonClientHeight());
    struct ButtonLayout {
        const char* name;
        int32_t top;
        void (frmError::*click)();
    };
    const ButtonLayout buttons[] = {
        {"cmdGoFurther", 105, &frmError::cmdGoFurther_Click},
        {"cmdDetails", 525, &frmError::cmdDetails_Click},
        {"cmdPrint", 1050, &frmError::cmdPrint_Click},
        {"cmdSave", 1470, &frmError::cmdSave_Click},
    };
    // Tab order follows the array: Go further 0, Details 1, Print 2, Save 3.
    int16_t tab_index = 0;
    for (const ButtonLayout& layout : buttons) {
        auto button = Add<forms::CommandButton>(layout.name, -1, strip.get());
        button->Move(0, layout.top, 1155, 340);
        button->SetTabIndex(tab_index++);
        // The member pointer is copied into the lambda, so each button still calls its own handler
        // after the loop variable is gone.
        button->Click.Connect([this, click = layout.click] { (this->*click)(); });
    }

    // Four control-array rows stand 210 apart from 1050, so row 2 sits at 1470; all of them lie
    // below the opening height.
    for (int16_t i = 0; i < 4; ++i) {
        auto title = Add<forms::Label>("lblErrTitel", i);
        // Room for the longest title in either language ("Beschreibung:").
        title->Move(105, 1050 + 210 * i, 1200, 195);
        auto value = Add<forms::Label>("lblError", i);
        value->Move(1305, 1050 + 210 * i, 1530, 195);
    }
}

void frmError::cmdGoFurther_Click() {
    // Unloading closes the window, but the object and its protocol stay in the thread slot.
    forms::Unload(*this);
}

void frmError::cmdDetails_Click() {
    // Details only enlarges the window; no handler shrinks it back while it is open.
    SetHeight(kDetailsHeight);
}

// A printer that fails is reported with its own text; the dialog stays open so that the
// protocol can still be saved.
void frmError::cmdPrint_Click() {
    // EndDoc runs only after every line has printed. A failure in either step shows its
    // description, with the product name as the caption.
    try {
        for (const std::string& line : errmng::WrapForPrinter(protocol_))
            forms::Ui().PrintLine(line);
        forms::Ui().EndDoc();
    } catch (const runtime::AutomationError& error) {
        forms::MsgBox(error.Description, forms::msgbox::Critical, product_name_);
    }
}

void frmError::cmdSave_Click() {
    StringTokenizer tokenizer;
    auto text_with_path = [&](int32_t id, const std::string& path) {
        return tokenizer.FillPlaceholders(Resource::LoadResText(id, language_), {path});
    };
    // The result is empty when the product name is not a plain file name, for example one holding
    // a slash. An empty application path falls back to the log folder.
    std::optional<std::string> path = errmng::FileInFolder(app_path_, product_name_ + ".ERR");
    if (path && files::Exists(*path)) {
        auto answer = forms::MsgBox(text_with_path(Text::kOverwriteQuestion, *path),
                                    forms::msgbox::Question | forms::msgbox::YesNo, product_name_);
        // Any answer other than Yes leaves the existing file untouched and shows nothing more.
        if (answer != forms::MsgBoxResult::Yes) return;
    }
    if (!path || !errmng::WriteWithLineEnd(*path, protocol_)) {
        // Without a path the message names the bare file name, so the user still sees which file
        // could not be written.
        std::string shown = path ? *path : product_name_ + ".ERR";
        forms::MsgBox(text_with_path(Text::kSaveFailed, shown), forms::msgbox::Critical,
                      product_name_);
        return;
    }
    forms::MsgBox(text_with_path(Text::kSavedConfirmation, *path),
                  forms::msgbox::Information | forms::msgbox::OKOnly, product_name_);
}

namespace {

std::shared_ptr<frmError>& DialogSlot() {
    thread_local std::shared_ptr<frmError> dialog;
    return dialog;
}

}  // namespace

frmError& ErrorDialogValues() {
    auto& dialog = DialogSlot();
    // Created on first use without being loaded, so values can be set without any window existing.
    if (!dialog) dialog = std::make_shared<frmError>();
    return *dialog;
}

frmError& ErrorDialog() {
    frmError& dialog = ErrorDialogValues();
    // Load runs only when needed, and a loaded but hidden dialog is returned as it is.
    if (!dialog.IsLoaded()) forms::Load(dialog);
    return dialog;
}

bool ErrorDialogShown() {
    const auto& dialog = DialogSlot();
    // The slot is checked first, so asking never creates a dialog.
    return dialog && dialog->IsLoaded() && dialog->Visible();
}

void ResetErrorDialog() {
    auto& dialog = DialogSlot();
    if (dialog && dialog->IsLoaded()) forms::Unload(*dialog);
    // The object is dropped after unloading, so the next call builds a fresh one with its default
    // language.
    dialog.reset();
}
