#include "platform/forms/qt/form_window.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

#include "platform/forms/qt/control_widgets.h"
#include "platform/forms/qt/qt_convert.h"
#include "platform/forms/user_input.h"

namespace forms::qt {
namespace {

std::map<const Form*, FormWindow*>& Windows() {
    static std::map<const Form*, FormWindow*> windows;
    return windows;
}

// The model's key for a Qt key event; 0 for keys the widget handles itself (arrows, Delete).
KeyAscii ModelKey(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        default: break;
    }
    const auto text = key.text().toStdU32String();
    if (text.size() != 1 || text[0] < 32 || text[0] == 127) return 0;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;  // shortcuts
    return static_cast<KeyAscii>(text[0]);
}

// The key code of a key that types nothing; 0 for keys the model does not know.
int16_t ModelKeyCode(const QKeyEvent& key) {
    const int k = key.key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<int16_t>(112 + (k - Qt::Key_F1));
    switch (k) {
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        default: return 0;
    }
}

int16_t ShiftState(const QInputEvent& input) {
    int16_t state = 0;
    if (input.modifiers() & Qt::ShiftModifier) state |= shift::Shift;
    if (input.modifiers() & Qt::ControlModifier) state |= shift::Ctrl;
    if (input.modifiers() & Qt::AltModifier) state |= shift::Alt;
    return state;
}

int16_t MouseButtons(Qt::MouseButtons buttons) {
    int16_t state = 0;
    if (buttons & Qt::LeftButton) state |= user::mouse_button::Left;
    if (buttons & Qt::RightButton) state |= user::mouse_button::Right;
    if (buttons & Qt::MiddleButton) state |= user::mouse_button::Middle;
    return state;
}

// Kinds whose widget turns a press and release into the model's click itself (a button's
// clicked signal, a tab or list item hit); for the others a release completes the click.
bool WidgetCompletesClick(ControlKind kind) {
    switch (kind) {
        case ControlKind::CheckBox:
        case ControlKind::OptionButton:
        case ControlKind::CommandButton:
        case ControlKind::TabStrip:
        case ControlKind::ListView:
        case ControlKind::ButtonBar:
        case ControlKind::ButtonLine:
        case ControlKind::MenuBar:
        case ControlKind::LoggerWindow: return true;
        default: return false;
    }
}

}  // namespace

FormWindow::FormWindow(Form& form)
    : QWidget(nullptr), keep_(std::dynamic_pointer_cast<Form>(form.weak_from_this().lock())), form_(&form) {
    Windows()[form_] = this;
    setAttribute(Qt::WA_DeleteOnClose, false);
    form_hook_ = form.AddChangeHook([this](Control& control, std::string_view property) {
        if (&control == form_) SyncForm(property);
    });
    AddMissingControls();
    SyncForm("");
}

FormWindow::~FormWindow() {
    for (auto& [control, view] : views_) {
        if (view.hook != 0) const_cast<Control*>(control)->RemoveChangeHook(view.hook);
        // Separate windows (the logger) are not children of this one.
        if (view.widget && view.widget->parentWidget() == nullptr) delete view.widget;
    }
    if (form_hook_ != 0) form_->RemoveChangeHook(form_hook_);
    Windows().erase(form_);
}

QWidget* FormWindow::WidgetOf(const Control& control) const {
    const auto it = views_.find(&control);
    return it == views_.end() ? nullptr : it->second.widget.data();
}

Control* FormWindow::ControlOf(QObject* widget) const {
    for (QObject* o = widget; o != nullptr && o != this; o = o->parent()) {
        const auto it = controls_by_widget_.find(o);
        if (it != controls_by_widget_.end()) return it->second;
    }
    return nullptr;
}

QWidget* FormWindow::ContainerWidget(const Control& control) {
    if (control.Container() == nullptr) return this;
    if (views_.find(control.Container()) == views_.end()) AddControl(*control.Container());
    QWidget* container = WidgetOf(*control.Container());
    return container != nullptr ? container : this;
}

void FormWindow::AddControl(Control& control) {
    if (views_.count(&control) != 0) return;
    views_[&control] = View{};
    QWidget* widget = MakeWidget(control, ContainerWidget(control));
    View& view = views_[&control];
    view.widget = widget;
    if (widget == nullptr) return;
    controls_by_widget_[widget] = &control;
    // Mouse moves reach the model also while no button is held.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    for (auto* child : widget->findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
    SyncWidget(control, *widget, "");
    view.hook = control.AddChangeHook([this](Control& c, std::string_view property) {
        if (syncing_) return;
        // A text box that becomes multi-line needs another kind of widget.
        if (property == "MultiLine") return Recreate(c);
        if (QWidget* w = WidgetOf(c)) SyncWidget(c, *w, property);
        if (property == "BackColor") SyncControlsIn(&c);
    });
}

void FormWindow::Recreate(Control& control) {
    auto it = views_.find(&control);
    if (it == views_.end()) return;
    if (it->second.hook != 0) control.RemoveChangeHook(it->second.hook);
    if (QWidget* old = it->second.widget) {
        controls_by_widget_.erase(old);
        delete old;
    }
    views_.erase(it);
    AddControl(control);
}

void FormWindow::SyncControlsIn(const Control* container) {
    // Whether a control draws a background of its own depends on its container's colour.
    for (Control* inside : form_->ControlsIn(container)) {
        if (QWidget* w = WidgetOf(*inside)) SyncWidget(*inside, *w, "BackColor");
    }
}

void FormWindow::AddMissingControls() {
    for (const auto& control : form_->Controls()) AddControl(*control);
}

void FormWindow::SyncForm(std::string_view property) {
    if (property == "Loaded" && !form_->IsLoaded()) {
        pressed_ = refused_focus_ = nullptr;
        // The controls go with the unload: stop following them now, the window goes later.
        for (auto& [control, view] : views_) {
            if (view.hook != 0) const_cast<Control*>(control)->RemoveChangeHook(view.hook);
            view.hook = 0;
        }
        syncing_ = true;
        hide();
        deleteLater();
        return;
    }
    // Geometry the window itself reported (moved or sized by the user) needs no echo.
    if (user_geometry_ && (property == "Left" || property == "Top" || property == "Width" || property == "Height"))
        return;
    if (property == "Controls") return AddMissingControls();
    if (property == "ActiveControl") return FocusModelControl();
    if (property == "UserMove") return StartUserMove();
    syncing_ = true;
    setWindowTitle(ToQ(form_->Caption()));
    if (property == "Icon" || property.empty()) setWindowIcon(QIcon(ToQPixmap(form_->Icon())));
    Qt::WindowFlags flags = Qt::Window;
    switch (form_->BorderStyle()) {
        case form_border::None: flags |= Qt::FramelessWindowHint; break;
        case form_border::FixedDialog: flags = Qt::Dialog; break;
        case form_border::FixedToolWindow:
        case form_border::SizableToolWindow: flags |= Qt::Tool; break;
        default: break;
    }
    if (!form_->ControlBox()) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    else {
        flags |= Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        if (form_->MinButton() && form_->BorderStyle() != form_border::FixedDialog) flags |= Qt::WindowMinimizeButtonHint;
        if (form_->MaxButton() && form_->BorderStyle() == form_border::Sizable) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (!form_->ShowInTaskbar()) flags |= Qt::Tool;
    if (windowFlags() != flags) setWindowFlags(flags);
    setWindowModality(form_->IsModal() ? Qt::ApplicationModal : Qt::NonModal);
    const QSize client(Px(form_->ScaleWidth()), Px(form_->ScaleHeight()));
    if (form_->BorderStyle() == form_border::Sizable || form_->BorderStyle() == form_border::SizableToolWindow)
        resize(client);
    else
        setFixedSize(client);
    move(Px(form_->Left()), Px(form_->Top()));
    setFont(ToQFont(form_->Font()));
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(form_->BackColor()));
    setPalette(p);
    if (property == "BackColor") SyncControlsIn(nullptr);
    setAutoFillBackground(true);
    setEnabled(form_->Enabled());
    ApplyPointer(*this, form_->MousePointer());
    // An owned window stays above its owner.
    FormWindow* owner = form_->Owner() != nullptr ? WindowOf(*form_->Owner()) : nullptr;
    if (owner != nullptr || property == "Owner") {
        create();
        if (owner != nullptr) owner->create();
        windowHandle()->setTransientParent(owner != nullptr ? owner->windowHandle() : nullptr);
    }
    if (form_->Visible() && !isVisible()) {
        show();
        // A window shown is the one the user works in next; window managers leave tool windows
        // (no task-bar entry) unfocused otherwise.
        activateWindow();
    }
    if (!form_->Visible() && isVisible()) hide();
    if (property == "Refresh") repaint();
    syncing_ = false;
}

void FormWindow::StartUserMove() {
    if (!form_->UserMoveActive()) return;
    // The window system moves the window from here on and reports where it went (moveEvent);
    // the press it follows never comes back as a release, so the model's move ends at once.
    if (windowHandle() != nullptr) windowHandle()->startSystemMove();
    const auto keep = keep_;
    QTimer::singleShot(0, this, [keep] { keep->EndUserMove(); });
}

void FormWindow::FocusModelControl() {
    Control* active = form_->ActiveControl();
    QWidget* widget = active != nullptr ? WidgetOf(*active) : nullptr;
    if (widget != nullptr && !widget->hasFocus()) {
        syncing_ = true;
        widget->setFocus(Qt::OtherFocusReason);
        syncing_ = false;
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // Closing by the model (hidden or unloaded) goes through; the close box asks the form.
    if (syncing_ || !form_->IsLoaded() || !form_->Visible()) return event->accept();
    const auto keep = keep_;
    if (user::Close(*form_))
        event->accept();
    else
        event->ignore();
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (syncing_ || !isVisible()) return;
    // The user moved the window: the form's position follows.
    const QPoint at = pos();
    user_geometry_ = true;
    form_->SetLeft(Twips(at.x()));
    form_->SetTop(Twips(at.y()));
    user_geometry_ = false;
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (syncing_ || !isVisible()) return;
    // The user sized the window: the form's outer size follows (and raises Resize).
    const int32_t width_twips = Twips(width()) + form_->NonClientWidth();
    const int32_t height_twips = Twips(height()) + form_->NonClientHeight();
    user_geometry_ = true;
    form_->SetWidth(width_twips);
    form_->SetHeight(height_twips);
    user_geometry_ = false;
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the window itself: no control holds the focus.
    if (const KeyAscii ascii = ModelKey(*event); ascii != 0)
        user::Key(*form_, ascii);
    else if (const int16_t code = ModelKeyCode(*event); code != 0)
        user::KeyDown(*form_, code, ShiftState(*event));
    else
        QWidget::keyPressEvent(event);
}

void FormWindow::keyReleaseEvent(QKeyEvent* event) {
    if (const int16_t code = ModelKeyCode(*event); code != 0 && ModelKey(*event) == 0)
        user::KeyUp(*form_, code, ShiftState(*event));
    else
        QWidget::keyReleaseEvent(event);
}

bool FormWindow::RouteKey(Control& control, QKeyEvent* key) {
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        user::Tab(*form_, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        FocusModelControl();
        return true;
    }
    const KeyAscii ascii = ModelKey(*key);
    if (ascii == 0) {
        // A key that types nothing goes to the handlers and then, unless one took it, to the
        // widget (arrows move the caret).
        const int16_t code = ModelKeyCode(*key);
        return code != 0 && user::KeyDown(*form_, code, ShiftState(*key)) == 0;
    }
    if (form_->ActiveControl() != &control && !user::Focus(control)) return true;
    user::Key(*form_, ascii);
    return true;
}

void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The user brought the window to the front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !syncing_ && form_->IsLoaded())
        user::ActivateForm(*form_);
}

bool FormWindow::RouteMouse(Control& control, QObject* watched, QMouseEvent* mouse) {
    const MouseStamp stamp{static_cast<int>(mouse->type()), mouse->timestamp(), mouse->globalPosition()};
    if (stamp.type == last_mouse_.type && stamp.time == last_mouse_.time && stamp.global == last_mouse_.global)
        return false;
    last_mouse_ = stamp;
    QWidget* widget = WidgetOf(control);
    auto* source = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || source == nullptr) return false;
    const QPoint at = source == widget ? mouse->position().toPoint() : source->mapTo(widget, mouse->position().toPoint());
    const auto x = static_cast<float>(Twips(at.x()));
    const auto y = static_cast<float>(Twips(at.y()));
    const int16_t shift_state = ShiftState(*mouse);
    // The control may go while its handlers run (a click that unloads the form).
    const auto keep = control.weak_from_this().lock();
    switch (mouse->type()) {
        case QEvent::MouseButtonPress:
            pressed_ = nullptr;
            if (refused_focus_ == &control || !user::MouseDown(control, MouseButtons(mouse->button()), shift_state, x, y)) {
                QTimer::singleShot(0, this, [this] { FocusModelControl(); });
                return true;  // the widget does not act on a press the model refused
            }
            pressed_ = &control;
            return false;
        case QEvent::MouseButtonRelease: {
            const bool click = pressed_ == &control && widget->rect().contains(at);
            pressed_ = nullptr;
            user::MouseUp(control, MouseButtons(mouse->button()), shift_state, x, y);
            if (click && form_->IsLoaded() && !WidgetCompletesClick(control.Kind())) user::CompleteClick(control);
            return false;
        }
        case QEvent::MouseButtonDblClick:
            // The second press of a double click is no press of its own, and completes no click.
            pressed_ = nullptr;
            user::DoubleClick(control);
            return false;
        case QEvent::MouseMove:
            user::MouseMove(control, MouseButtons(mouse->buttons()), shift_state, x, y);
            return false;
        default: return false;
    }
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (syncing_) return QWidget::eventFilter(watched, event);
    Control* control = ControlOf(watched);
    if (control == nullptr) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            if (form_->ActiveControl() != control && control->CanFocus() && !user::Focus(*control)) {
                refused_focus_ = control;
                QTimer::singleShot(0, this, [this] {
                    refused_focus_ = nullptr;
                    FocusModelControl();
                });
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (RouteMouse(*control, watched, static_cast<QMouseEvent*>(event))) return true;
            break;
        case QEvent::KeyPress:
            if (RouteKey(*control, static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::KeyRelease: {
            // Typing keys had their KeyUp with the key; the others get it here.
            auto* key = static_cast<QKeyEvent*>(event);
            if (const int16_t code = ModelKeyCode(*key); code != 0 && ModelKey(*key) == 0 && !key->isAutoRepeat())
                user::KeyUp(*form_, code, ShiftState(*key));
            break;
        }
        default: break;
    }
    return QWidget::eventFilter(watched, event);
}

FormWindow* WindowOf(const Form& form) {
    const auto it = Windows().find(&form);
    return it == Windows().end() ? nullptr : it->second;
}

}  // namespace forms::qt
