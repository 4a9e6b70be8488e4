#pragma once

#include <QGroupBox>
#include <QWidget>

#include "platform/forms/button_bar.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"

namespace forms::qt {

// Widgets drawn from their model: the model keeps the layout (tab rows, button places), the
// widget paints it and turns mouse presses into the model's user actions.

class TabStripWidget : public QWidget {
public:
    TabStripWidget(TabStrip& strip, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TabStrip& strip_;
};

class ButtonBarWidget : public QWidget {
public:
    ButtonBarWidget(ButtonBar& bar, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ButtonBar& bar_;
};

class HeadingLineWidget : public QWidget {
public:
    HeadingLineWidget(HeadingLine& line, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    HeadingLine& line_;
};

class ProgressBarWidget : public QWidget {
public:
    ProgressBarWidget(ProgressBar& bar, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ProgressBar& bar_;
};

// A frame: with a border the style's group box and its caption; without one only a container,
// which draws nothing over or between the controls it holds.
class FrameWidget : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ShapeWidget : public QWidget {
public:
    ShapeWidget(Control& shape, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Control& shape_;
};

}  // namespace forms::qt
