#include "platform/forms/combo_box.h"

#include "platform/forms/errors.h"
#include "platform/forms/utf8.h"
#include "platform/runtime/errors.h"

namespace forms {

ComboBox::ComboBox(std::string name, int16_t index)
    : Control(ControlKind::ComboBox, std::move(name), index) {
    SetBackColor(color::WindowBackground);
}

void ComboBox::SetStyle(int16_t value) {
    if (value < combo_style::DropdownCombo || value > combo_style::DropdownList)
        Raise(err::InvalidPropertyValue);
    Assign(style_, value, "Style");
}

void ComboBox::SetLocked(bool value) { Assign(locked_, value, "Locked"); }

void ComboBox::CheckPosition(int32_t position) const {
    if (position < 0 || position >= ListCount()) Raise(err::InvalidPropertyValue);
}

void ComboBox::AddItem(const std::string& text, int32_t position) {
    if (position < -1 || position > ListCount()) Raise(runtime::err::InvalidCall);
    const int32_t at = position == -1 ? ListCount() : position;
    items_.insert(items_.begin() + at, Entry{text, 0});
    new_index_ = at;
    if (list_index_ >= at) ++list_index_;
    NotifyChanged("List");
}

void ComboBox::RemoveItem(int32_t position) {
    if (position < 0 || position >= ListCount()) Raise(runtime::err::InvalidCall);
    items_.erase(items_.begin() + position);
    if (list_index_ == position) {
        list_index_ = -1;
        if (style_ == combo_style::DropdownList) text_.clear();
        NotifyChanged("ListIndex");
    } else if (list_index_ > position) {
        --list_index_;
    }
    NotifyChanged("List");
}

void ComboBox::Clear() {
    items_.clear();
    list_index_ = -1;
    new_index_ = -1;
    text_.clear();
    NotifyChanged("List");
    NotifyChanged("ListIndex");
}

const std::string& ComboBox::List(int32_t position) const {
    CheckPosition(position);
    return items_[static_cast<std::size_t>(position)].Text;
}

void ComboBox::SetList(int32_t position, const std::string& text) {
    CheckPosition(position);
    items_[static_cast<std::size_t>(position)].Text = text;
    if (position == list_index_) text_ = text;
    NotifyChanged("List");
}

int32_t ComboBox::ItemData(int32_t position) const {
    CheckPosition(position);
    return items_[static_cast<std::size_t>(position)].Data;
}

void ComboBox::SetItemData(int32_t position, int32_t value) {
    CheckPosition(position);
    items_[static_cast<std::size_t>(position)].Data = value;
}

void ComboBox::SetListIndex(int32_t value) {
    if (value < -1 || value >= ListCount()) Raise(err::InvalidPropertyValue);
    if (value == list_index_) return;
    list_index_ = value;
    const std::string shown = value < 0 ? std::string() : items_[static_cast<std::size_t>(value)].Text;
    // An editable box keeps what was typed when the selection is cleared.
    if (value >= 0 || style_ == combo_style::DropdownList) text_ = shown;
    NotifyChanged("ListIndex");
    NotifyChanged("Text");
    Click();
}

void ComboBox::Choose(int32_t position) {
    if (position == list_index_ && position >= 0)
        Click();
    else
        SetListIndex(position);
}

void ComboBox::SetText(const std::string& value) {
    if (style_ == combo_style::DropdownList) {
        for (int32_t i = 0; i < ListCount(); ++i)
            if (items_[static_cast<std::size_t>(i)].Text == value) return SetListIndex(i);
        Raise(err::InvalidPropertyValue);
    }
    if (value == text_) return;
    text_ = value;
    NotifyChanged("Text");
    Change();
}

void ComboBox::DefaultKeyAction(KeyAscii key) {
    if (locked_ || key == 0) return;
    if (style_ == combo_style::DropdownList) {
        // A key selects the next entry starting with that character, as a list does.
        if (key < 32) return;
        const std::string prefix = utf8::Encode(static_cast<char32_t>(key));
        for (int32_t step = 1; step <= ListCount(); ++step) {
            const int32_t i = (list_index_ + step) % ListCount();
            const auto& text = items_[static_cast<std::size_t>(i)].Text;
            if (text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0)
                return SetListIndex(i);
        }
        return;
    }
    if (key == 8) {
        auto text = utf8::Decode(text_);
        if (!text.empty()) text.pop_back();
        SetText(utf8::Encode(text));
        return;
    }
    if (key < 32) return;
    SetText(text_ + utf8::Encode(static_cast<char32_t>(key)));
}

}  // namespace forms
