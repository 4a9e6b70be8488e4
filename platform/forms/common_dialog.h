#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

namespace forms {

// Flags of the file dialogs.
namespace file_dialog_flags {
inline constexpr int32_t ReadOnly = 0x1;
inline constexpr int32_t OverwritePrompt = 0x2;
inline constexpr int32_t HideReadOnly = 0x4;
inline constexpr int32_t NoChangeDir = 0x8;
inline constexpr int32_t PathMustExist = 0x800;
inline constexpr int32_t FileMustExist = 0x1000;
inline constexpr int32_t Explorer = 0x80000;
inline constexpr int32_t LongNames = 0x200000;
}  // namespace file_dialog_flags

// The common dialog: open and save file dialogs through the UI services. With CancelError the
// user's cancel raises 32755; without it FileName stays as it was.
class CommonDialog : public Control {
public:
    CommonDialog(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }
    bool HasToolTip() const override { return false; }

    std::string DialogTitle;
    // Pairs "description|pattern", separated by "|": "Parameter files (*.par)|*.par".
    std::string Filter;
    int16_t FilterIndex = 1;
    std::string InitDir;
    std::string FileName;
    std::string DefaultExt;
    int32_t Flags = 0;
    bool CancelError = false;

    // The name part of FileName after the dialog.
    std::string FileTitle() const;

    void ShowOpen();
    void ShowSave();

private:
    void ShowFileDialog(bool save);
};

}  // namespace forms
