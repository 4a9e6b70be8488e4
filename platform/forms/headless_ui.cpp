/*
 * Turns a message box into one line of text, writes it to the chosen stream and flushes it at
 * once. HeadlessUi sends both message boxes and unseen-window notices through WriteLine. A message
 * box is then answered by ScriptedUi::MessageBox.
 */
#include "platform/forms/headless_ui.h"

#include <utility>

namespace forms {

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Each run of CR and LF characters becomes one blank, except at the start, after a blank already
// there, or at the end, and trailing blanks are then trimmed; for example "Disk\r\n\r\nfull\n"
// gives "Disk full".
std::string OnOneLine(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsLineBreak(text[i])) {
            line += text[i++];
            continue;
        }
        while (i < text.size() && IsLineBreak(text[i])) ++i;
        if (!line.empty() && line.back() != ' ' && i < text.size()) line += ' ';
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

std::string MessageBoxLine(const MessageBoxRequest& request, const std::string& program_name) {
    // An empty title falls back to the program name, and if that is empty too the line is the text
    // alone, with no ": ".
    const std::string& title = request.Title.empty() ? program_name : request.Title;
    const std::string text = OnOneLine(request.Prompt);
    return title.empty() ? text : OnOneLine(title) + ": " + text;
}

HeadlessUi::HeadlessUi(std::string program_name, std::FILE* out)
    : program_name_(std::move(program_name)), out_(out) {}

MsgBoxResult HeadlessUi::MessageBox(const MessageBoxRequest& request) {
    WriteLine(request);
    // The line is written first, then the base class chooses the answer by its scripted rules.
    return ScriptedUi::MessageBox(request);
}

void HeadlessUi::TellUnseenWindow(const std::string& title, const std::string& text) {
    MessageBoxRequest request;
    request.Prompt = text;
    request.Title = title;
    WriteLine(request);
}

void HeadlessUi::WriteLine(const MessageBoxRequest& request) {
    std::fprintf(out_, "%s\n", MessageBoxLine(request, program_name_).c_str());
    std::fflush(out_);
}

}  // namespace forms
