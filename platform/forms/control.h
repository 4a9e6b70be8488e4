#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/colors.h"
#include "platform/forms/event.h"
#include "platform/forms/font.h"
#include "platform/runtime/object.h"

namespace forms {

class Form;

enum class ControlKind {
    Form,
    TextBox,
    Label,
    ComboBox,
    CheckBox,
    OptionButton,
    CommandButton,
    Frame,
    PictureBox,
    Image,
    Shape,
    Line,
    Timer,
    TabStrip,
    ListView,
    ImageList,
    CommonDialog,
    MenuBar,
    ButtonBar,
    ButtonLine,
    HeadingLine,
    LogBox,
    LoggerWindow,
    ProgressBar,
    UserControl,
};

// The type name code compares against ("TextBox", "Label", "VQLines", ...).
std::string_view TypeName(ControlKind kind);

// Mouse pointer numbers.
namespace pointer {
inline constexpr int16_t Default = 0;
inline constexpr int16_t Arrow = 1;
inline constexpr int16_t SizeNWSE = 8;  // sizing from the top left to the bottom right
inline constexpr int16_t Hourglass = 11;
inline constexpr int16_t Custom = 99;
}  // namespace pointer

// Shift state bits of key and mouse events.
namespace shift {
inline constexpr int16_t Shift = 1;
inline constexpr int16_t Ctrl = 2;
inline constexpr int16_t Alt = 4;
}  // namespace shift

// A key as KeyPress passes it: a Unicode code point (8 backspace, 13 enter, 27 escape);
// 0 after a handler cancelled the key.
using KeyAscii = int32_t;

// Base of every form and control: the properties all kinds share, the events of focus, keys and
// mouse, and the change hook through which a renderer follows every property change.
//
// Properties are read with Name() and set with SetName(value); a setter that changes nothing
// notifies nobody. Kinds without a caption or tool tip raise error 438 from those setters, so
// code that loops over all controls can skip them as the run-time would.
class Control : public runtime::Object, public std::enable_shared_from_this<Control> {
public:
    // Called after a property changed, with its name ("Caption", "Text", "Left", ...).
    using ChangeHook = std::function<void(Control&, std::string_view property)>;

    Control(ControlKind kind, std::string name, int16_t index = -1);
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return kind_; }
    std::string_view TypeName() const { return forms::TypeName(kind_); }
    const std::string& Name() const { return name_; }
    // Position in its control array, -1 when the control is not part of one.
    int16_t Index() const { return index_; }

    // The form the control lives on (the form itself for a form), and the control it is drawn in:
    // a frame or picture box, or nothing for a control placed on the form directly.
    Form* Parent() const { return parent_; }
    Control* Container() const { return container_; }
    void SetContainer(Control* container);

    // Geometry in twips, relative to the container (to the screen for a form).
    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void SetLeft(int32_t value);
    void SetTop(int32_t value);
    void SetWidth(int32_t value);
    void SetHeight(int32_t value);
    void Move(int32_t left, int32_t top, int32_t width, int32_t height);

    virtual bool HasCaption() const;
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    virtual bool HasToolTip() const;
    const std::string& ToolTipText() const { return tool_tip_; }
    void SetToolTipText(const std::string& value);
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& value);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    Color ForeColor() const { return fore_color_; }
    void SetForeColor(Color value);
    Color BackColor() const { return back_color_; }
    void SetBackColor(Color value);
    const forms::Font& Font() const { return font_; }
    void SetFont(const forms::Font& value);
    int16_t MousePointer() const { return mouse_pointer_; }
    void SetMousePointer(int16_t value);
    int16_t BorderStyle() const { return border_style_; }
    void SetBorderStyle(int16_t value);

    // Focus and tab order.
    int16_t TabIndex() const { return tab_index_; }
    void SetTabIndex(int16_t value);
    bool TabStop() const { return tab_stop_; }
    void SetTabStop(bool value);
    // Whether leaving another control for this one runs that control's Validate.
    bool CausesValidation() const { return causes_validation_; }
    void SetCausesValidation(bool value);
    // Kinds that can hold the focus at all (text boxes, buttons, ...); labels and frames cannot.
    virtual bool Focusable() const;
    // Focusable, enabled and visible, with every container and the form enabled and visible.
    bool CanFocus() const;
    // Moves the focus here: the control that has it runs Validate(Cancel) and keeps the focus
    // when a handler cancels; otherwise LostFocus there, then GotFocus here. Returns whether the
    // focus is here afterwards. Error 5 when the control cannot take the focus.
    bool SetFocus();
    bool HasFocus() const;

    // Visible with every container up to the form.
    bool VisibleOnForm() const;

    // Change hooks, for renderers; the id removes the hook again.
    std::size_t AddChangeHook(ChangeHook hook);
    void RemoveChangeHook(std::size_t id);

    Event<> Click;
    Event<> DblClick;
    Event<> GotFocus;
    Event<> LostFocus;
    Event<bool&> Validate;                     // Cancel
    Event<KeyAscii&> KeyPress;                 // KeyAscii, 0 cancels the key
    Event<int16_t&, int16_t> KeyDown;          // KeyCode, Shift
    Event<int16_t&, int16_t> KeyUp;            // KeyCode, Shift
    Event<int16_t, int16_t, float, float> MouseDown;  // Button, Shift, X, Y (twips)
    Event<int16_t, int16_t, float, float> MouseMove;
    Event<int16_t, int16_t, float, float> MouseUp;

    // What the kind does with a key that no handler cancelled (a text box inserts it).
    virtual void DefaultKeyAction(KeyAscii key);
    // What the kind does when the user clicks it (a check box toggles, a button raises Click).
    virtual void UserClick();

protected:
    void NotifyChanged(std::string_view property);
    // Called when the form has loaded (a timer starts counting) and when it unloads and the
    // control is about to go (a timer stops).
    virtual void FormLoaded();
    virtual void Retired();

    template <class T>
    bool Assign(T& field, const T& value, std::string_view property) {
        if (field == value) return false;
        field = value;
        NotifyChanged(property);
        return true;
    }

private:
    friend class Form;
    friend bool Unload(Form&, int16_t);
    friend void Load(Form&);

    ControlKind kind_;
    std::string name_;
    int16_t index_;
    Form* parent_ = nullptr;
    Control* container_ = nullptr;
    int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string caption_, tool_tip_, tag_;
    bool enabled_ = true, visible_ = true;
    Color fore_color_ = color::WindowText;
    Color back_color_ = color::ButtonFace;
    forms::Font font_;
    int16_t mouse_pointer_ = pointer::Default;
    int16_t border_style_ = 0;
    int16_t tab_index_ = 0;
    bool tab_stop_ = true;
    bool causes_validation_ = true;
    std::vector<std::pair<std::size_t, ChangeHook>> hooks_;
    std::size_t last_hook_ = 0;
};

using ControlRef = std::shared_ptr<Control>;

}  // namespace forms
