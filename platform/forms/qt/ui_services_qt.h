#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QTranslator>

#include "platform/forms/ui_services.h"

namespace forms::qt {

// The desktop services of a program with real windows: Qt's message box, file dialogs, the
// program's own help window, the desktop's viewer for documents, the default printer, cursor,
// screen and palette.
class QtUiServices : public UiServices {
public:
    MsgBoxResult MessageBox(const MessageBoxRequest& request) override;
    FileDialogAnswer FileDialog(const FileDialogRequest& request) override;
    bool ShowHelp(const std::string& file, int32_t context) override;
    bool ShowDocument(const std::string& path) override;
    void PrintLine(const std::string& line) override;
    void EndDoc() override;
    void Beep() override;
    int16_t MousePointer() const override { return mouse_pointer_; }
    void SetMousePointer(int16_t pointer) override;
    int32_t ScreenWidth() const override;
    int32_t ScreenHeight() const override;
    bool ThemeActive() const override { return true; }
    Color SystemColorValue(int index) const override;
    ~QtUiServices() override;
    // Qt's own dialogs and buttons in `language` ("en", "de") from now on.
    void UseLanguage(const std::string& language);

private:
    std::unique_ptr<QTranslator> translator_;
    std::vector<std::string> print_lines_;
    int16_t mouse_pointer_ = 0;
};

// The folder a file dialog opens in: the one asked for, or the user's documents folder when none
// is asked for or it is gone (never the folder the program happens to run in).
std::string DialogStartFolder(const std::string& init_dir);

// The file dialog's filter for a filter text "Text files (*.txt)|*.txt|All (*.*)|*.*".
std::string QtFilter(const std::string& filter);

}  // namespace forms::qt
