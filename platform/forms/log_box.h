#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

// One line of a log box or logger window.
struct LogLine {
    std::string Text;
    Color LineColor = color::Black;
    bool Flag = false;
};

// A log box: coloured lines on a page, newest last. Lines beyond MaxLines drop the oldest.
class LogBox : public Control {
public:
    LogBox(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }

    // Adds a line; the flag travels with it (the frame passes True).
    void AddLine(const std::string& text, Color line_color = color::Black, bool flag = true);
    void Clear();
    const std::vector<LogLine>& Lines() const { return lines_; }
    std::size_t MaxLines = 5000;

private:
    std::vector<LogLine> lines_;
};

// The logger window: a separate window of coloured lines with a caption.
class LoggerWindow : public Control {
public:
    LoggerWindow(std::string name, int16_t index = -1);

    void AddLine(const std::string& text, Color line_color = color::Black);
    void Clear();
    const std::vector<LogLine>& Lines() const { return lines_; }
    std::size_t MaxLines = 5000;

private:
    std::vector<LogLine> lines_;
};

}  // namespace forms
