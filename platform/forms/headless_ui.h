#pragma once

#include <cstdio>
#include <string>

#include "platform/forms/scripted_ui.h"

namespace forms {

// The desktop services of a program that runs without a display. Nobody can read a message box
// there, so each one is written to standard error as one line, "title: text", for whoever started
// the program (a script, a terminal); it is then answered as an unscripted box is, with its
// default button.
class HeadlessUi : public ScriptedUi {
public:
    // `program_name` stands for a box without a title, as a window's title bar would show it.
    explicit HeadlessUi(std::string program_name, std::FILE* out = stderr);

    MsgBoxResult MessageBox(const MessageBoxRequest& request) override;
    // Such a window is told as a box is, on one line.
    void TellUnseenWindow(const std::string& title, const std::string& text) override;

private:
    void WriteLine(const MessageBoxRequest& request);

    std::string program_name_;
    std::FILE* out_;
};

// A message box as one line: its title (the program's name when it has none), ": ", and its
// text with each run of line breaks made one blank.
std::string MessageBoxLine(const MessageBoxRequest& request, const std::string& program_name);

}  // namespace forms
