#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/errors.h"
#include "platform/forms/picture.h"

namespace forms {

// How a form is shown.
enum class FormShow { Modeless = 0, Modal = 1 };

// Why a form is unloading, as QueryUnload reports it.
namespace unload_mode {
inline constexpr int16_t FormControlMenu = 0;  // the user closed the window
inline constexpr int16_t FormCode = 1;         // Unload from code
inline constexpr int16_t AppWindows = 2;       // the session ends
inline constexpr int16_t AppTaskManager = 3;
inline constexpr int16_t FormOwner = 5;
}  // namespace unload_mode

// Border styles of a form.
namespace form_border {
inline constexpr int16_t None = 0;
inline constexpr int16_t FixedSingle = 1;
inline constexpr int16_t Sizable = 2;
inline constexpr int16_t FixedDialog = 3;
inline constexpr int16_t FixedToolWindow = 4;
inline constexpr int16_t SizableToolWindow = 5;
}  // namespace form_border

// Window states.
namespace window_state {
inline constexpr int16_t Normal = 0;
inline constexpr int16_t Minimized = 1;
inline constexpr int16_t Maximized = 2;
}  // namespace window_state

class Form;
void Load(Form& form);
bool Unload(Form& form, int16_t mode);

// A form: a window with its controls. A form class derives from Form and builds its controls in
// CreateControls, which runs at every load, so that a form loaded again after an unload starts
// from its designed state while the members of the derived class keep theirs.
//
// Forms are owned by shared pointers (make them with std::make_shared); a loaded form is also
// held by the list of loaded forms until it is unloaded.
class Form : public Control {
public:
    explicit Form(std::string name);
    ~Form() override;

    // Adds a control made in place; index >= 0 makes it an element of the control array `name`.
    // A name (and index) used twice raises error 5. The container, when given, must belong to
    // this form.
    template <class T, class... Args>
    std::shared_ptr<T> Add(std::string name, int16_t index = -1, Control* container = nullptr,
                           Args&&... args) {
        auto control = std::make_shared<T>(std::move(name), index, std::forward<Args>(args)...);
        Adopt(control, container);
        return control;
    }

    // The control of that name (and index), or nullptr.
    Control* Find(const std::string& name, int16_t index = -1) const;
    // As Find, typed; a missing array element raises 340, any other missing control 5.
    template <class T>
    T& Item(const std::string& name, int16_t index = -1) const {
        auto* control = dynamic_cast<T*>(Find(name, index));
        if (control == nullptr) MissingControl(name, index);
        return *control;
    }
    // The elements of a control array, by ascending index.
    std::vector<Control*> ControlArray(const std::string& name) const;
    // Every control in the order they were added.
    const std::vector<ControlRef>& Controls() const { return controls_; }
    // The controls directly inside a container (nullptr: placed on the form itself).
    std::vector<Control*> ControlsIn(const Control* container) const;

    bool HasCaption() const override { return true; }
    bool Focusable() const override { return false; }

    // Lifecycle. Loaded means the controls exist; Show loads when needed.
    bool IsLoaded() const { return loaded_; }
    // Shows the form (loading it first). Modal: runs a nested event loop until the form is hidden
    // or unloaded, then returns. Showing a visible form modally raises 400.
    void Show(FormShow mode = FormShow::Modeless, Form* owner = nullptr);
    void Hide();
    bool IsModal() const { return modal_; }
    Form* Owner() const { return owner_; }
    // Repaint request; the renderer follows it through the change hook ("Refresh").
    void Refresh();
    // Makes this the program's active form: the form that was active gets Deactivate, this
    // one Activate. Show does it; a renderer does it through user::ActivateForm when the user
    // brings a window to the front. Nothing happens when the form is active already.
    void MakeActive();

    // The user drags the window by its caption: the system moves the window with the mouse
    // until the button is released, as a press on a title bar does. A borderless window starts
    // this itself from a press on its own title area, after giving up the mouse capture. The
    // renderer follows it ("UserMove"); without a renderer user::DragWindow completes it.
    // Refused (false) while a control holds the mouse capture or the form is hidden.
    bool BeginUserMove();
    bool UserMoveActive() const { return user_move_; }
    // Ends the move (the button was released).
    void EndUserMove();

    bool KeyPreview() const { return key_preview_; }
    void SetKeyPreview(bool value);
    int16_t WindowState() const { return window_state_; }
    void SetWindowState(int16_t value);
    bool ControlBox() const { return control_box_; }
    void SetControlBox(bool value);
    bool MinButton() const { return min_button_; }
    void SetMinButton(bool value);
    bool MaxButton() const { return max_button_; }
    void SetMaxButton(bool value);
    bool ShowInTaskbar() const { return show_in_taskbar_; }
    void SetShowInTaskbar(bool value);
    // The window's icon (title bar, task bar); other windows of the program take it over.
    const PictureRef& Icon() const { return icon_; }
    void SetIcon(PictureRef value);
    // Size of the area inside the border and title bar, in twips.
    int32_t ScaleWidth() const;
    int32_t ScaleHeight() const;
    // Height of title bar plus borders that ScaleHeight leaves out.
    int32_t NonClientHeight() const;
    int32_t NonClientWidth() const;

    // Places the picture boxes aligned to an edge of the form along that edge, across the whole
    // client area; runs whenever the form's size or a box's alignment changes.
    void ArrangeAligned();

    // The control with the focus, or nullptr.
    Control* ActiveControl() const { return active_; }
    // No control holds the focus any more; the one that held it runs neither Validate nor
    // LostFocus. For when code replaced what the user was editing, so that leaving it has
    // nothing left to check.
    void DropFocus();
    // The next control in tab order from `from` (nullptr: from the start).
    Control* NextInTabOrder(const Control* from, bool forward = true) const;

    Event<> Initialize;
    Event<> Load;
    Event<> Activate;
    Event<> Deactivate;
    Event<> Resize;  // at the first show after a load, and whenever the size changes
    Event<bool&, int16_t> QueryUnload;  // Cancel, UnloadMode
    Event<bool&> Unload;                // Cancel
    Event<> Terminate;

protected:
    // The designer part of a form class: adds and sets up the controls. Runs at every load.
    virtual void CreateControls() {}

private:
    friend class Control;
    friend void forms::Load(Form&);
    friend bool forms::Unload(Form&, int16_t);

    void Adopt(ControlRef control, Control* container);
    [[noreturn]] void MissingControl(const std::string& name, int16_t index) const;
    bool MoveFocus(Control& target);

    std::vector<ControlRef> controls_;
    // Controls of the last load, kept until the next load so that a handler that unloads its
    // own form (a button's Click) does not destroy the control it runs on.
    std::vector<ControlRef> retired_;
    bool loaded_ = false;
    bool modal_ = false;
    bool initialized_ = false;
    bool shown_since_load_ = false;
    Form* owner_ = nullptr;
    Control* active_ = nullptr;
    bool key_preview_ = false;
    bool user_move_ = false;
    int16_t window_state_ = window_state::Normal;
    bool control_box_ = true, min_button_ = true, max_button_ = true, show_in_taskbar_ = true;
    PictureRef icon_;
};

using FormRef = std::shared_ptr<Form>;

// Loads a form: its controls are created and Load runs (once per load). Loading a loaded form
// does nothing.
void Load(Form& form);
// Unloads a form: QueryUnload(Cancel, mode) and then Unload(Cancel); when no handler cancels,
// the form is hidden, its controls are destroyed and it leaves the list of loaded forms.
// Returns whether the form was unloaded.
bool Unload(Form& form, int16_t mode);
inline bool Unload(Form& form) { return Unload(form, unload_mode::FormCode); }

// Called for every form as it loads, after its controls exist and before its Load event: the
// renderer makes the form's window here. One hook; nullptr removes it.
void SetFormLoadHook(std::function<void(Form&)> hook);

// The loaded forms of the program, in the order they were loaded.
std::vector<FormRef> LoadedForms();
// The form that was activated last and is still shown, or nullptr.
Form* ActiveForm();
// Forgets every loaded form (between tests).
void ResetForms();

}  // namespace forms
