#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/ui_services.h"

namespace forms {

// UI services for tests: every call is recorded, message boxes and file dialogs are answered
// from a script in the order they come. An answer may carry work that runs while the box is
// open (to show that nothing else happens meanwhile).
//
// A call with no scripted answer left is answered with the default button (message box) or as
// cancelled (file dialog) and recorded as unscripted; a strict instance raises error 5 instead.
class ScriptedUi : public UiServices {
public:
    explicit ScriptedUi(bool strict = false);

    // Script.
    void AnswerMessageBox(MsgBoxResult answer, std::function<void()> while_open = {});
    void AnswerFileDialog(const std::string& file_name, int16_t filter_index = 1);
    void CancelFileDialog();
    std::size_t PendingAnswers() const;

    // Records.
    std::vector<MessageBoxRequest> MessageBoxes;
    std::vector<FileDialogRequest> FileDialogs;
    std::vector<std::pair<std::string, int32_t>> HelpCalls;
    std::vector<std::string> Documents;
    std::vector<std::string> PrintedLines;
    int PrintJobs = 0;
    int Beeps = 0;
    int Unscripted = 0;
    std::vector<int16_t> MousePointers;  // every pointer set, in order
    // Every call in order, one line each ("MsgBox: <title>: <prompt>", "Help: <file> <context>").
    std::vector<std::string> Log;

    // Answers for the desktop queries.
    bool HelpAvailable = true;
    bool DocumentsAvailable = true;
    bool PrinterAvailable = true;
    int32_t ScreenWidthTwips = 1024 * TwipsPerPixel;
    int32_t ScreenHeightTwips = 768 * TwipsPerPixel;
    bool Theme = true;
    std::map<int, Color> SystemColors;  // overrides of the defaults

    MsgBoxResult MessageBox(const MessageBoxRequest& request) override;
    FileDialogAnswer FileDialog(const FileDialogRequest& request) override;
    bool ShowHelp(const std::string& file, int32_t context) override;
    bool ShowDocument(const std::string& path) override;
    void PrintLine(const std::string& line) override;
    void EndDoc() override;
    void Beep() override;
    int16_t MousePointer() const override { return mouse_pointer_; }
    void SetMousePointer(int16_t pointer) override;
    int32_t ScreenWidth() const override { return ScreenWidthTwips; }
    int32_t ScreenHeight() const override { return ScreenHeightTwips; }
    bool ThemeActive() const override { return Theme; }
    Color SystemColorValue(int index) const override;

private:
    struct BoxAnswer {
        MsgBoxResult Answer;
        std::function<void()> WhileOpen;
    };
    struct DialogAnswer {
        bool Cancelled;
        std::string FileName;
        int16_t FilterIndex;
    };
    void NoScript(const std::string& what);

    bool strict_;
    std::deque<BoxAnswer> box_answers_;
    std::deque<DialogAnswer> dialog_answers_;
    std::vector<std::string> pending_print_;
    int16_t mouse_pointer_ = 0;
};

}  // namespace forms
