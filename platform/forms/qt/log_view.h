#pragma once

#include <vector>

#include <QListWidget>

#include "platform/forms/log_box.h"

namespace forms::qt {

// The coloured lines of a log box or logger window, newest last, with the newest line inside
// the view whole. Qt lays out rows that wrap lazily, at the width the view had then: the view
// lays them out again before it scrolls, whenever its width changes and when it is shown again
// (a page change hides it, and a width set meanwhile reaches it only then).
class LogView : public QListWidget {
public:
    // A wrapping view breaks a line longer than the view onto the next rows.
    LogView(QWidget* parent, bool wrap);

    // The model's lines: a line added is appended, anything else shows the lines anew.
    void ShowLines(const std::vector<LogLine>& lines);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowNewest();

    // A relayout can show or hide a scroll bar, which resizes the view again while it lays out.
    bool laying_out_ = false;
    bool again_ = false;
};

}  // namespace forms::qt
