/*
 * LogBox and LoggerWindow store coloured lines the same way through Append, and each add or clear
 * notifies "Lines". The logger window starts hidden, and its lines carry a false flag.
 */
#include "platform/forms/log_box.h"

namespace forms {
namespace {

void Append(std::vector<LogLine>& lines, LogLine line, std::size_t max_lines) {
    lines.push_back(std::move(line));
    // When MaxLines is exceeded, the oldest lines go in one erase; with MaxLines 3 and 4 lines,
    // the first is dropped, and a MaxLines of 0 keeps every line.
    if (max_lines > 0 && lines.size() > max_lines)
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(lines.size() - max_lines));
}

}  // namespace

LogBox::LogBox(std::string name, int16_t index) : Control(ControlKind::LogBox, std::move(name), index) {
    SetBackColor(color::WindowBackground);
}

void LogBox::AddLine(const std::string& text, Color line_color, bool flag) {
    Append(lines_, {text, line_color, flag}, MaxLines);
    NotifyChanged("Lines");
}

void LogBox::Clear() {
    lines_.clear();
    NotifyChanged("Lines");
}

LoggerWindow::LoggerWindow(std::string name, int16_t index)
    : Control(ControlKind::LoggerWindow, std::move(name), index) {
    SetVisible(false);
}

void LoggerWindow::AddLine(const std::string& text, Color line_color) {
    Append(lines_, {text, line_color, false}, MaxLines);
    NotifyChanged("Lines");
}

void LoggerWindow::Clear() {
    lines_.clear();
    NotifyChanged("Lines");
}

}  // namespace forms
