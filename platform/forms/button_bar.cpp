/*
 * Keeps the groups of a button bar and the buttons of each group, both owned through unique_ptr
 * and numbered from 1. Each button points back to its group and each group to its bar; changes go
 * up that chain as change notices named "Buttons", "Groups" or "SelectedButton". The bar holds one
 * selected-button pointer for all its groups, which is cleared when that button is removed.
 * HitTest stacks each group caption and its buttons from the top down.
 */
#include "platform/forms/button_bar.h"

#include "platform/forms/errors.h"
#include "platform/forms/keys.h"

namespace forms {
namespace {

// A button or group not yet attached to a bar has nobody to notify, so setters work on detached
// objects without effect beyond the value.
void Touch(ButtonGroup* group, std::string_view property) {
    if (group != nullptr && group->Bar() != nullptr) group->Bar()->NotifyButtons(property);
}

}  // namespace

void BarButton::SetTag(const runtime::Variant& value) { tag_ = value; }
void BarButton::SetCaption(const std::string& value) {
    // An unchanged value returns early so that no change notice is sent.
    if (value == caption_) return;
    caption_ = value;
    Touch(group_, "Buttons");
}
void BarButton::SetToolTipText(const std::string& value) {
    if (value == tool_tip_) return;
    tool_tip_ = value;
    Touch(group_, "Buttons");
}
void BarButton::SetLargeImage(int16_t value) {
    if (value == large_image_) return;
    large_image_ = value;
    Touch(group_, "Buttons");
}

// Derived from the bar's single pointer, so at most one button in the whole bar is selected.
bool BarButton::Selected() const {
    return group_ != nullptr && group_->Bar() != nullptr && group_->Bar()->SelectedButton() == this;
}

// A detached button cannot be selected. True moves the selection here from any other button; false
// clears it only when this button held it, because of the check below.
void BarButton::SetSelected(bool value) {
    if (group_ == nullptr || group_->Bar() == nullptr) return;
    ButtonBar& bar = *group_->Bar();
    if (value == Selected()) return;
    bar.selected_ = value ? this : nullptr;
    bar.NotifyButtons("SelectedButton");
}

void ButtonGroup::SetTag(const runtime::Variant& value) { tag_ = value; }
void ButtonGroup::SetCaption(const std::string& value) {
    if (value == caption_) return;
    caption_ = value;
    Touch(this, "Groups");
}

// A repeated non-empty key raises KeyNotUnique, while empty keys may repeat. The returned
// reference stays valid after later additions because the vector holds pointers.
BarButton& ButtonGroup::AddButton(const std::string& key, const std::string& caption,
                                  const runtime::Variant& tag) {
    if (!key.empty() && FindButton(key) != nullptr) Raise(err::KeyNotUnique);
    auto button = std::make_unique<BarButton>();
    button->group_ = this;
    button->key_ = key;
    button->caption_ = caption;
    button->tag_ = tag;
    buttons_.push_back(std::move(button));
    Renumber();
    Touch(this, "Buttons");
    return *buttons_.back();
}

// Index 1 maps to buttons_[0]; 0 or more than the count raises IndexOutOfBounds.
BarButton& ButtonGroup::Button(int16_t index) const {
    if (index < 1 || index > ButtonCount()) Raise(err::IndexOutOfBounds);
    return *buttons_[static_cast<std::size_t>(index - 1)];
}

// Buttons with an empty key are never matched, so they can be reached only by index.
BarButton* ButtonGroup::FindButton(const std::string& key) const {
    for (const auto& button : buttons_)
        if (!button->key_.empty() && SameKey(button->key_, key)) return button.get();
    return nullptr;
}

BarButton& ButtonGroup::Button(const std::string& key) const {
    auto* button = FindButton(key);
    if (button == nullptr) Raise(err::ElementNotFound);
    return *button;
}

// Forget runs before the erase, or the bar's selected pointer would point at a destroyed button.
// Renumbering closes the gap: removing 2 of 3 makes the old third button number 2.
void ButtonGroup::RemoveButton(int16_t index) {
    if (index < 1 || index > ButtonCount()) Raise(err::IndexOutOfBounds);
    const auto at = static_cast<std::size_t>(index - 1);
    if (bar_ != nullptr) bar_->Forget(*buttons_[at]);
    buttons_.erase(buttons_.begin() + static_cast<std::ptrdiff_t>(at));
    Renumber();
    Touch(this, "Buttons");
}

// An unknown key raises ElementNotFound through Button(key) before anything is removed.
void ButtonGroup::RemoveButton(const std::string& key) { RemoveButton(Button(key).Index()); }

void ButtonGroup::Renumber() {
    int16_t i = 0;
    for (auto& button : buttons_) button->index_ = ++i;
}

ButtonBar::ButtonBar(std::string name, int16_t index)
    : Control(ControlKind::ButtonBar, std::move(name), index), large_images_("LargeImages") {}

// The new group's index is the count after adding, so the first group gets 1.
ButtonGroup& ButtonBar::AddGroup(const std::string& key, const std::string& caption,
                                 const runtime::Variant& tag) {
    for (const auto& group : groups_)
        if (!key.empty() && SameKey(group->key_, key)) Raise(err::KeyNotUnique);
    auto group = std::make_unique<ButtonGroup>();
    group->bar_ = this;
    group->key_ = key;
    group->caption_ = caption;
    group->tag_ = tag;
    group->index_ = static_cast<int16_t>(groups_.size() + 1);
    groups_.push_back(std::move(group));
    NotifyChanged("Groups");
    return *groups_.back();
}

ButtonGroup& ButtonBar::Group(int16_t index) const {
    if (index < 1 || index > GroupCount()) Raise(err::IndexOutOfBounds);
    return *groups_[static_cast<std::size_t>(index - 1)];
}

ButtonGroup& ButtonBar::Group(const std::string& key) const {
    for (const auto& group : groups_)
        if (!group->key_.empty() && SameKey(group->key_, key)) return *group;
    Raise(err::ElementNotFound);
}

void ButtonBar::AddLargeImage(PictureRef picture) {
    large_images_.AddImage(-1, {}, std::move(picture));
    NotifyChanged("LargeImages");
}

void ButtonBar::NotifyButtons(std::string_view property) { NotifyChanged(property); }

void ButtonBar::Forget(const BarButton& button) {
    if (selected_ == &button) selected_ = nullptr;
}

// Outside the control's width and height nothing is hit. Otherwise y walks down each caption and
// then its buttons. With caption height 20 and button height 30, y 45 passes the first caption (0
// to 20) and lands in its first button (20 to 50). Below the last button nothing is hit.
int16_t ButtonBar::HitTest(float x, float y, BarButton** button) const {
    // Cleared first so the caller sees null for every result but a button.
    if (button != nullptr) *button = nullptr;
    if (x < 0 || y < 0 || x >= static_cast<float>(Width()) || y >= static_cast<float>(Height()))
        return hit::Nothing;
    float top = 0;
    for (const auto& group : groups_) {
        if (y < top + GroupCaptionHeight) return hit::GroupCaption;
        top += GroupCaptionHeight;
        for (const auto& b : group->buttons_) {
            if (y < top + ButtonHeight) {
                if (button != nullptr) *button = b.get();
                return hit::Button;
            }
            top += ButtonHeight;
        }
    }
    return hit::Nothing;
}

// Clicks are ignored while disabled or for a button not in this bar. Selecting comes first, so the
// ButtonClick handler already sees the clicked button as selected.
void ButtonBar::UserClickButton(BarButton& button) {
    if (!Enabled() || button.Group() == nullptr || button.Group()->Bar() != this) return;
    button.SetSelected(true);
    ButtonClick(button);
}

}  // namespace forms
