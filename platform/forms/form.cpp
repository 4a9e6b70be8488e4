/*
 * Implements a form's lifecycle and the program-wide form state: the hook run at each load, the
 * list of loaded forms that keeps them alive, and the slot of the active form. Load initializes
 * once, rebuilds the controls, joins the list and runs the hook before the Load event. Unload asks
 * QueryUnload and Unload, then hides the form, retires its controls and leaves the list. Show
 * loads, shows and activates a form, and a modal show waits in a nested loop. The form also checks
 * its controls' names and keeps their tab order and the focus.
 */
#include "platform/forms/form.h"

#include <algorithm>

#include "platform/forms/event_loop.h"
#include "platform/forms/mouse_capture.h"
#include "platform/forms/picture_box.h"
#include "platform/runtime/errors.h"

namespace forms {
namespace {

std::function<void(Form&)>& LoadHook() {
    static std::function<void(Form&)> hook;
    return hook;
}

std::vector<FormRef>& LoadedList() {
    static std::vector<FormRef> forms;
    return forms;
}

// A raw pointer: the slot does not keep the active form alive, so Forget and ~Form clear it.
Form*& ActiveSlot() {
    static Form* active = nullptr;
    return active;
}

// A form that is hidden, unloaded or destroyed is no longer the active one.
void Forget(const Form& form) {
    if (ActiveSlot() == &form) ActiveSlot() = nullptr;
}

}  // namespace

Form::Form(std::string name) : Control(ControlKind::Form, std::move(name)) {
    // A form is its own parent, so Adopt accepts the form itself as a container.
    parent_ = this;
    visible_ = false;
    width_ = 4800;
    height_ = 3600;
    border_style_ = form_border::Sizable;
    font_ = forms::Font{"MS Sans Serif", 8.25f};
    // Hiding the form clears the active slot. A size or border change re-places the aligned boxes,
    // and a size change fires Resize only once the form has been shown since its load; Show fires
    // that first Resize itself.
    AddChangeHook([this](Control&, std::string_view property) {
        if (property == "Visible" && !visible_) Forget(*this);
        if (property != "Width" && property != "Height" && property != "BorderStyle") return;
        ArrangeAligned();
        if (loaded_ && shown_since_load_ && property != "BorderStyle") Resize();
    });
}

Form::~Form() { Forget(*this); }

void Form::Adopt(ControlRef control, Control* container) {
    // Example: adding Text1 with index 0 beside an existing Text1 with index 1 is accepted. A
    // plain Text1 beside any Text1, or a second index 1, raises.
    for (const auto& existing : controls_) {
        if (existing->Name() != control->Name()) continue;
        // One name is either one control or one control array, and an index is used once.
        if (existing->Index() < 0 || control->Index() < 0 || existing->Index() == control->Index())
            runtime::Raise(runtime::err::InvalidCall,
                           "A control named " + control->Name() + " already exists");
    }
    if (container != nullptr && container->parent_ != this)
        runtime::Raise(runtime::err::InvalidCall, "The container is not on this form");
    control->parent_ = this;
    control->container_ = container;
    // The first tab index is the position of addition, so the first control added gets 0.
    control->tab_index_ = static_cast<int16_t>(controls_.size());
    controls_.push_back(std::move(control));
    NotifyChanged("Controls");
}

Control* Form::Find(const std::string& name, int16_t index) const {
    for (const auto& control : controls_)
        if (control->Name() == name && control->Index() == index) return control.get();
    return nullptr;
}

void Form::MissingControl(const std::string& name, int16_t index) const {
    // Raise does not return, so the second raise is reached only for a missing plain control.
    if (index >= 0) Raise(err::ControlArrayElementMissing);
    runtime::Raise(runtime::err::InvalidCall, "No control named " + name + " on " + Name());
}

std::vector<Control*> Form::ControlArray(const std::string& name) const {
    std::vector<Control*> elements;
    for (const auto& control : controls_)
        if (control->Name() == name && control->Index() >= 0) elements.push_back(control.get());
    std::sort(elements.begin(), elements.end(),
              [](const Control* a, const Control* b) { return a->Index() < b->Index(); });
    return elements;
}

std::vector<Control*> Form::ControlsIn(const Control* container) const {
    std::vector<Control*> inside;
    for (const auto& control : controls_)
        if (control->Container() == container) inside.push_back(control.get());
    return inside;
}

void Form::Show(FormShow mode, Form* owner) {
    forms::Load(*this);
    if (!loaded_) return;  // a Load handler unloaded the form again
    // Checked after loading, so a form that is loaded but hidden can still be shown modally.
    if (mode == FormShow::Modal && visible_) Raise(err::FormAlreadyShown);
    owner_ = owner;
    NotifyChanged("Owner");
    if (mode == FormShow::Modal) {
        modal_ = true;
        NotifyChanged("Modal");
    }
    SetVisible(true);
    if (!shown_since_load_) {
        shown_since_load_ = true;
        Resize();
    }
    MakeActive();
    if (mode != FormShow::Modal) return;

    // The form may be unloaded and even released by a handler while the loop runs.
    const auto keep = weak_from_this().lock();
    // If the wait throws, for example NothingToWaitFor, the modal flag is cleared before the error
    // is passed on.
    try {
        RunUntil([this] { return !visible_ || !loaded_; });
    } catch (...) {
        modal_ = false;
        throw;
    }
    modal_ = false;
    NotifyChanged("Modal");
}

void Form::Hide() { SetVisible(false); }

void Form::MakeActive() {
    // The slot changes before Deactivate runs, so the old form's handlers already see this form as
    // active.
    Form* previous = ActiveSlot();
    if (previous == this) return;
    ActiveSlot() = this;
    if (previous != nullptr) previous->Deactivate();
    // A Deactivate handler may have activated yet another form; this one is then not active.
    if (ActiveSlot() == this) Activate();
}

bool Form::BeginUserMove() {
    if (!loaded_ || !VisibleOnForm() || CapturedControl() != nullptr) return false;
    user_move_ = true;
    NotifyChanged("UserMove");
    return true;
}

void Form::EndUserMove() {
    if (!user_move_) return;
    user_move_ = false;
    NotifyChanged("UserMove");
}

void Form::Refresh() { NotifyChanged("Refresh"); }

void Form::SetKeyPreview(bool value) { Assign(key_preview_, value, "KeyPreview"); }
void Form::SetWindowState(int16_t value) {
    if (value < window_state::Normal || value > window_state::Maximized)
        Raise(err::InvalidPropertyValue);
    Assign(window_state_, value, "WindowState");
}
void Form::SetControlBox(bool value) { Assign(control_box_, value, "ControlBox"); }
void Form::SetMinButton(bool value) { Assign(min_button_, value, "MinButton"); }
void Form::SetMaxButton(bool value) { Assign(max_button_, value, "MaxButton"); }
void Form::SetShowInTaskbar(bool value) { Assign(show_in_taskbar_, value, "ShowInTaskbar"); }
void Form::SetIcon(PictureRef value) { Assign(icon_, value, "Icon"); }

int32_t Form::NonClientWidth() const {
    switch (border_style_) {
        case form_border::None: return 0;
        case form_border::Sizable:
        case form_border::SizableToolWindow: return 120;
        default: return 90;
    }
}

int32_t Form::NonClientHeight() const {
    if (border_style_ == form_border::None) return 0;
    return NonClientWidth() + 300;  // borders and the title bar
}

// Example: a Sizable form loses 120 twips of width and 420 of height, so the default 4800 by 3600
// form has a client area of 4680 by 3180.
int32_t Form::ScaleWidth() const { return std::max(0, width_ - NonClientWidth()); }
int32_t Form::ScaleHeight() const { return std::max(0, height_ - NonClientHeight()); }

void Form::ArrangeAligned() {
    for (const auto& control : controls_) {
        auto* box = dynamic_cast<PictureBox*>(control.get());
        // Only boxes placed on the form itself are arranged; the Bottom and Right cases use the
        // box's own size to reach the far edge.
        if (box == nullptr || box->Container() != nullptr) continue;
        switch (box->Align()) {
            case align::Top: box->Move(0, 0, ScaleWidth(), box->Height()); break;
            case align::Bottom: box->Move(0, ScaleHeight() - box->Height(), ScaleWidth(), box->Height()); break;
            case align::Left: box->Move(0, 0, box->Width(), ScaleHeight()); break;
            case align::Right: box->Move(ScaleWidth() - box->Width(), 0, box->Width(), ScaleHeight()); break;
            default: break;
        }
    }
}

Control* Form::NextInTabOrder(const Control* from, bool forward) const {
    std::vector<Control*> order;
    for (const auto& control : controls_)
        if (control->TabStop() && control->CanFocus()) order.push_back(control.get());
    if (order.empty()) return nullptr;
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->TabIndex() < b->TabIndex();
    });
    const auto at = std::find(order.begin(), order.end(), from);
    // A from that is null, or not in the order, starts at the first control going forward or the
    // last going backward.
    if (at == order.end()) return forward ? order.front() : order.back();
    const auto pos = static_cast<std::size_t>(at - order.begin());
    const std::size_t n = order.size();
    // Example: with four controls and from at position 3, forward wraps to (3+1)%4 = 0; backward
    // from position 0 gives (0+4-1)%4 = 3.
    return order[forward ? (pos + 1) % n : (pos + n - 1) % n];
}

bool Form::MoveFocus(Control& target) {
    if (active_ == &target) return true;
    Control* previous = active_;
    // The control losing the focus runs Validate only when the target has CausesValidation; a
    // cancel leaves the focus where it is.
    if (previous != nullptr && target.CausesValidation()) {
        bool cancel = false;
        previous->Validate(cancel);
        if (cancel) return false;
    }
    // The focus moves before LostFocus and GotFocus run; the final check answers false when one of
    // those handlers moved it elsewhere.
    active_ = &target;
    NotifyChanged("ActiveControl");
    if (previous != nullptr) previous->LostFocus();
    target.GotFocus();
    return active_ == &target;
}

void Form::DropFocus() {
    if (active_ == nullptr) return;
    active_ = nullptr;
    NotifyChanged("ActiveControl");
}

void Load(Form& form) {
    if (form.loaded_) return;
    if (!form.initialized_) {
        form.initialized_ = true;
        form.Initialize();
    }
    // Controls retired by the last unload are released only here, at the next load.
    form.retired_.clear();
    form.shown_since_load_ = false;
    form.CreateControls();
    form.loaded_ = true;
    for (const auto& control : form.controls_) control->FormLoaded();
    // The form joins the list only when a shared pointer owns it; otherwise it is loaded but not
    // listed.
    if (auto self = std::dynamic_pointer_cast<Form>(form.weak_from_this().lock()))
        LoadedList().push_back(std::move(self));
    form.NotifyChanged("Loaded");
    if (LoadHook()) LoadHook()(form);
    form.Load();
}

bool Unload(Form& form, int16_t mode) {
    // Unloading a form that is not loaded counts as success and raises no events.
    if (!form.loaded_) return true;
    bool cancel = false;
    form.QueryUnload(cancel, mode);
    if (cancel) return false;
    form.Unload(cancel);
    if (cancel) return false;

    // Keeps the form alive while it leaves the list, which may hold its last reference.
    const auto keep = form.weak_from_this().lock();
    form.SetVisible(false);
    Forget(form);
    form.active_ = nullptr;
    form.loaded_ = false;
    form.modal_ = false;
    // Retired runs on each control before the move; the controls live on in retired_ until the
    // next Load clears it.
    for (const auto& control : form.controls_) control->Retired();
    form.retired_ = std::move(form.controls_);
    form.controls_.clear();
    std::erase_if(LoadedList(), [&form](const FormRef& f) { return f.get() == &form; });
    form.NotifyChanged("Loaded");
    return true;
}

void SetFormLoadHook(std::function<void(Form&)> hook) { LoadHook() = std::move(hook); }

// Returns a copy, so callers may load or unload forms while walking it.
std::vector<FormRef> LoadedForms() { return LoadedList(); }

Form* ActiveForm() { return ActiveSlot(); }

// The forms' own loaded_ flags are left as they are; only the list and the active slot are
// cleared.
void ResetForms() {
    LoadedList().clear();
    ActiveSlot() = nullptr;
}

}  // namespace forms
