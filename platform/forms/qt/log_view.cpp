#include "platform/forms/qt/log_view.h"

#include <QResizeEvent>
#include <QShowEvent>

#include "platform/forms/qt/qt_convert.h"

namespace forms::qt {

LogView::LogView(QWidget* parent, bool wrap) : QListWidget(parent) {
    if (!wrap) return;
    // What went wrong is read whole, never behind a sideways scroll bar.
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void LogView::ShowLines(const std::vector<LogLine>& lines) {
    const auto add = [this](const LogLine& line) {
        auto* item = new QListWidgetItem(ToQ(line.Text), this);
        item->setForeground(ToQColor(line.LineColor));
    };
    if (static_cast<std::size_t>(count()) + 1 == lines.size()) {
        add(lines.back());
    } else {
        clear();
        for (const auto& line : lines) add(line);
    }
    ShowNewest();
}

void LogView::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    // Qt would lay the rows out a tenth of a second later, and leave the view where it was.
    if (isVisible()) ShowNewest();
}

void LogView::showEvent(QShowEvent* event) {
    QListWidget::showEvent(event);
    ShowNewest();
}

void LogView::ShowNewest() {
    if (laying_out_) {
        again_ = true;
        return;
    }
    laying_out_ = true;
    // A pass may bring the scroll bar, which narrows the view and asks for another pass; rows
    // laid out narrower only grow, so the bar stays and the passes end.
    for (int pass = 0; pass < 3; ++pass) {
        again_ = false;
        doItemsLayout();
        scrollToBottom();
        if (!again_) break;
    }
    laying_out_ = false;
}

}  // namespace forms::qt
