/*
 * Implements the test UI services. Each call adds its request to a public record and a line to
 * Log. Message boxes and file dialogs each take the front of their own first-in, first-out queue
 * of scripted answers. Printed lines wait in pending_print_ until EndDoc moves them to
 * PrintedLines. System colours come from the SystemColors overrides, or else from a fixed table.
 */
#include "platform/forms/scripted_ui.h"

#include "platform/forms/errors.h"
#include "platform/runtime/errors.h"

namespace forms {
namespace {

// Colours of a plain desktop, by system colour index.
Color DefaultSystemColor(int index) {
    // The fixed table behind SystemColorValue when no override is set for the index.
    switch (index) {
        case 0: return RGB(200, 200, 200);
        case 1: return RGB(0, 0, 0);
        case 2: return RGB(153, 180, 209);
        case 3: return RGB(191, 205, 219);
        case 4: return RGB(240, 240, 240);
        case 5: return RGB(255, 255, 255);
        case 6: return RGB(100, 100, 100);
        case 7: return RGB(0, 0, 0);
        case 8: return RGB(0, 0, 0);
        case 9: return RGB(0, 0, 0);
        case 10: return RGB(180, 180, 180);
        case 11: return RGB(244, 247, 252);
        case 12: return RGB(171, 171, 171);
        case 13: return RGB(0, 120, 215);
        case 14: return RGB(255, 255, 255);
        case 15: return RGB(240, 240, 240);
        case 16: return RGB(160, 160, 160);
        case 17: return RGB(109, 109, 109);
        case 18: return RGB(0, 0, 0);
        case 19: return RGB(0, 0, 0);
        case 20: return RGB(255, 255, 255);
        case 21: return RGB(105, 105, 105);
        case 22: return RGB(227, 227, 227);
        case 23: return RGB(0, 0, 0);
        case 24: return RGB(255, 255, 225);
        // Any index outside 0 to 24 gives black.
        default: return RGB(0, 0, 0);
    }
}

}  // namespace

ScriptedUi::ScriptedUi(bool strict) : strict_(strict) {}

void ScriptedUi::AnswerMessageBox(MsgBoxResult answer, std::function<void()> while_open) {
    // Answers are used in the order they are queued; an empty while_open is skipped when the
    // answer is used.
    box_answers_.push_back({answer, std::move(while_open)});
}

void ScriptedUi::AnswerFileDialog(const std::string& file_name, int16_t filter_index) {
    dialog_answers_.push_back({false, file_name, filter_index});
}

// The stored filter index is never read: a cancelled answer gives back the request's own file name
// and filter index.
void ScriptedUi::CancelFileDialog() { dialog_answers_.push_back({true, {}, 1}); }

std::size_t ScriptedUi::PendingAnswers() const {
    return box_answers_.size() + dialog_answers_.size();
}

void ScriptedUi::NoScript(const std::string& what) {
    // The count goes up before the strict raise, so Unscripted also counts calls that ended in an
    // error.
    ++Unscripted;
    if (strict_) runtime::Raise(runtime::err::InvalidCall, "No scripted answer for " + what);
}

MsgBoxResult ScriptedUi::MessageBox(const MessageBoxRequest& request) {
    // The request is recorded before any answer is looked for, so even an unscripted call shows in
    // MessageBoxes and Log.
    MessageBoxes.push_back(request);
    Log.push_back("MsgBox: " + request.Title + ": " + request.Prompt);
    if (box_answers_.empty()) {
        NoScript("the message box \"" + request.Prompt + "\"");
        return request.DefaultAnswer();
    }
    auto answer = std::move(box_answers_.front());
    // The answer is popped before while_open runs, so a box opened from inside while_open takes
    // the next scripted answer, not this one.
    box_answers_.pop_front();
    if (answer.WhileOpen) answer.WhileOpen();
    return answer.Answer;
}

FileDialogAnswer ScriptedUi::FileDialog(const FileDialogRequest& request) {
    FileDialogs.push_back(request);
    Log.push_back(std::string(request.Save ? "SaveDialog: " : "OpenDialog: ") + request.Title);
    if (dialog_answers_.empty()) {
        NoScript("the file dialog \"" + request.Title + "\"");
        return {true, request.FileName, request.FilterIndex};
    }
    auto answer = dialog_answers_.front();
    dialog_answers_.pop_front();
    // A cancel hands back the request's own file name and filter index, the same as the unscripted
    // case.
    if (answer.Cancelled) return {true, request.FileName, request.FilterIndex};
    return {false, answer.FileName, answer.FilterIndex};
}

bool ScriptedUi::ShowHelp(const std::string& file, int32_t context) {
    HelpCalls.emplace_back(file, context);
    Log.push_back("Help: " + file + " " + std::to_string(context));
    return HelpAvailable;
}

bool ScriptedUi::ShowDocument(const std::string& path) {
    Documents.push_back(path);
    Log.push_back("Document: " + path);
    return DocumentsAvailable;
}

void ScriptedUi::PrintLine(const std::string& line) {
    // Each line raises on its own when no printer is available; lines already queued stay pending.
    if (!PrinterAvailable) Raise(err::PrinterError);
    pending_print_.push_back(line);
}

void ScriptedUi::EndDoc() {
    if (!PrinterAvailable) Raise(err::PrinterError);
    // Lines count as printed once the document is sent.
    PrintedLines.insert(PrintedLines.end(), pending_print_.begin(), pending_print_.end());
    pending_print_.clear();
    ++PrintJobs;
    // The count is the running total over all jobs: two jobs of 3 and then 2 lines log "3 lines"
    // and then "5 lines".
    Log.push_back("Print: " + std::to_string(PrintedLines.size()) + " lines");
}

void ScriptedUi::Beep() {
    ++Beeps;
    Log.push_back("Beep");
}

void ScriptedUi::SetMousePointer(int16_t pointer) {
    mouse_pointer_ = pointer;
    MousePointers.push_back(pointer);
}

Color ScriptedUi::SystemColorValue(int index) const {
    // An entry in SystemColors wins over the default table for that index.
    if (auto it = SystemColors.find(index); it != SystemColors.end()) return it->second;
    return DefaultSystemColor(index);
}


}  // namespace forms
