#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/forms/form.h"

namespace forms::qt {

// The real window of a loaded form. It builds a widget for every control, follows every
// property change through the change hooks, and feeds what the user does back into the model
// as the model's user actions (keys through KeyPress, clicks, focus, choices, the close box).
// The model stays the one record: after each user action the widgets show what the model says.
class FormWindow : public QWidget {
public:
    explicit FormWindow(Form& form);
    ~FormWindow() override;

    Form& Model() const { return *form_; }
    // The widget of a control, or nullptr for controls without one (timers, image lists).
    QWidget* WidgetOf(const Control& control) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct View {
        QPointer<QWidget> widget;
        std::size_t hook = 0;
    };

    void SyncForm(std::string_view property);
    void AddMissingControls();
    // Brings the controls drawn on `container` (the form: nullptr) in line with its colour.
    void SyncControlsIn(const Control* container);
    void AddControl(Control& control);
    void Recreate(Control& control);
    QWidget* ContainerWidget(const Control& control);
    Control* ControlOf(QObject* widget) const;
    bool RouteKey(Control& control, QKeyEvent* key);
    bool RouteMouse(Control& control, QObject* watched, QMouseEvent* mouse);
    void FocusModelControl();
    // The user drags the window by a title area of its own (a borderless window).
    void StartUserMove();

    std::shared_ptr<Form> keep_;
    Form* form_;
    std::size_t form_hook_ = 0;
    std::map<const Control*, View> views_;
    std::map<const QObject*, Control*> controls_by_widget_;
    bool syncing_ = false;
    bool user_geometry_ = false;
    // The control whose focus Validate refused just now: the press that caused the refusal
    // goes nowhere, and Validate is not asked twice for it.
    const Control* refused_focus_ = nullptr;
    // The control a mouse button went down on; a release there completes a click.
    const Control* pressed_ = nullptr;
    // Qt hands a press that a widget ignores on to its parent: the model hears each once.
    struct MouseStamp {
        int type = 0;
        quint64 time = 0;
        QPointF global;
    } last_mouse_;
};

// The window of a form, when it has one.
FormWindow* WindowOf(const Form& form);

}  // namespace forms::qt
