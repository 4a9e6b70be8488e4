/*
 * Implements the text box model. The text is kept as UTF-8, but every position, length and
 * selection counts decoded characters, so multi-byte characters count once. All edits from typing
 * go through SetSelText, which replaces the selection, moves the caret after the inserted text and
 * raises Change only when the text really differs. SetText replaces everything and resets the
 * caret, while the selection setters clamp to the text and notify through Assign.
 */
#include "platform/forms/text_box.h"

#include <algorithm>

#include "platform/forms/errors.h"
#include "platform/forms/utf8.h"

namespace forms {

TextBox::TextBox(std::string name, int16_t index)
    : Control(ControlKind::TextBox, std::move(name), index) {
    SetBackColor(color::WindowBackground);
}

int32_t TextBox::Length() const { return utf8::Length(text_); }

void TextBox::SetText(const std::string& value) {
    // Setting the same text raises neither the notification nor Change.
    if (value == text_) return;
    text_ = value;
    // Replacing the whole text from code puts the caret at the start.
    sel_start_ = 0;
    sel_length_ = 0;
    NotifyChanged("Text");
    Change();
}

void TextBox::SetLocked(bool value) { Assign(locked_, value, "Locked"); }

void TextBox::SetMaxLength(int32_t value) {
    if (value < 0) Raise(err::InvalidPropertyValue);
    Assign(max_length_, value, "MaxLength");
}

void TextBox::SetMultiLine(bool value) { Assign(multi_line_, value, "MultiLine"); }
void TextBox::SetAlignment(int16_t value) { Assign(alignment_, value, "Alignment"); }

void TextBox::SetScrollBars(int16_t value) {
    if (value < scroll_bars::None || value > scroll_bars::Both) Raise(err::InvalidPropertyValue);
    Assign(scroll_bars_, value, "ScrollBars");
}

void TextBox::SetSelStart(int32_t value) {
    if (value < 0) Raise(err::InvalidPropertyValue);
    // Clamped to the end: with "hello", SetSelStart(9) puts the caret at 5.
    value = std::min(value, Length());
    const bool moved = Assign(sel_start_, value, "SelStart");
    // Moving the caret drops any selection; Assign reports whether the value changed.
    if (moved && sel_length_ != 0) Assign(sel_length_, 0, "SelLength");
}

void TextBox::SetSelLength(int32_t value) {
    if (value < 0) Raise(err::InvalidPropertyValue);
    // Limited to what lies after the caret: with "hello" and the caret at 3, SetSelLength(10)
    // gives 2.
    Assign(sel_length_, std::min(value, Length() - sel_start_), "SelLength");
}

std::string TextBox::SelText() const {
    // Decoding first makes the selection offsets count characters, not bytes.
    const auto text = utf8::Decode(text_);
    return utf8::Encode(std::u32string_view(text).substr(static_cast<std::size_t>(sel_start_),
                                                         static_cast<std::size_t>(sel_length_)));
}

void TextBox::SetSelText(const std::string& value) {
    auto text = utf8::Decode(text_);
    const auto start = static_cast<std::size_t>(std::min<int32_t>(sel_start_, text.size()));
    // Clamped again so that replace never reaches past the end.
    const auto length = std::min<std::size_t>(static_cast<std::size_t>(sel_length_), text.size() - start);
    const auto insert = utf8::Decode(value);
    text.replace(start, length, insert);
    const auto caret = static_cast<int32_t>(start + insert.size());
    sel_length_ = 0;
    const std::string updated = utf8::Encode(text);
    // When nothing changes, for example an empty insert over an empty selection, only the caret
    // moves and Change is not raised.
    if (updated == text_) {
        Assign(sel_start_, caret, "SelStart");
        return;
    }
    text_ = updated;
    sel_start_ = caret;
    NotifyChanged("Text");
    Change();
}

void TextBox::DefaultKeyAction(KeyAscii key) {
    // Key 0 is what a KeyPress handler leaves after dropping a key, as the digit filter in the
    // sample form does.
    if (locked_ || key == 0) return;
    if (key == 8) {  // backspace: the selection, or the character before the caret
        if (sel_length_ == 0) {
            if (sel_start_ == 0) return;
            // Backspace with no selection selects the character before the caret and deletes it
            // through SetSelText; at position 0 it does nothing.
            sel_start_ -= 1;
            sel_length_ = 1;
        }
        SetSelText({});
        return;
    }
    // Enter is ignored unless multi-line, where it inserts "\r\n".
    if (key == 13 && !multi_line_) return;
    // Other control characters are never inserted; Tab is inserted only in multi-line boxes.
    if (key < 32 && key != 13 && key != 9) return;
    if (key == 9 && !multi_line_) return;
    // MaxLength 0 means no limit; otherwise the length left after removing the selection must stay
    // below the limit. With a limit of 5 and five characters, two of them selected, 3 is below 5,
    // so the key is inserted.
    if (max_length_ > 0 && Length() - sel_length_ >= max_length_) return;
    SetSelText(key == 13 ? std::string("\r\n") : utf8::Encode(static_cast<char32_t>(key)));
}

}  // namespace forms
