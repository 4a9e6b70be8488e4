#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

namespace combo_style {
inline constexpr int16_t DropdownCombo = 0;
inline constexpr int16_t SimpleCombo = 1;
inline constexpr int16_t DropdownList = 2;
}  // namespace combo_style

// A combo box: a list of entries with item data and a selected entry. Setting ListIndex to
// another entry raises Click (from code as from the user); typing into an editable box raises
// Change. ListIndex -1 selects nothing.
class ComboBox : public Control {
public:
    ComboBox(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }
    bool Focusable() const override { return true; }

    int16_t Style() const { return style_; }
    void SetStyle(int16_t value);
    bool Locked() const { return locked_; }
    void SetLocked(bool value);

    // Adds an entry at `position` (0-based; -1 at the end). Entries after it move up by one,
    // the selection follows its entry.
    void AddItem(const std::string& text, int32_t position = -1);
    void RemoveItem(int32_t position);
    void Clear();
    int32_t ListCount() const { return static_cast<int32_t>(items_.size()); }
    const std::string& List(int32_t position) const;
    void SetList(int32_t position, const std::string& text);
    int32_t ItemData(int32_t position) const;
    void SetItemData(int32_t position, int32_t value);
    // Item data of the entry added last, the usual way to tag what AddItem added.
    int32_t NewIndex() const { return new_index_; }

    int32_t ListIndex() const { return list_index_; }
    // Raises Click when the selection changes; a position outside -1..ListCount-1 raises 380.
    void SetListIndex(int32_t value);
    // The text shown: the selected entry's, or what was typed into an editable box.
    const std::string& Text() const { return text_; }
    // Chooses an entry as a user's choice from the list does: Click even when it was chosen
    // already.
    void Choose(int32_t position);
    // Editable styles take any text (Change when it differs); the list style selects the entry
    // with that text (380 when there is none).
    void SetText(const std::string& value);

    Event<> Change;

    void DefaultKeyAction(KeyAscii key) override;
    // A click on the box only opens its list; choosing an entry is user::Select.
    void UserClick() override {}

private:
    struct Entry {
        std::string Text;
        int32_t Data = 0;
    };
    void CheckPosition(int32_t position) const;

    int16_t style_ = combo_style::DropdownCombo;
    bool locked_ = false;
    std::vector<Entry> items_;
    int32_t list_index_ = -1;
    int32_t new_index_ = -1;
    std::string text_;
};

}  // namespace forms
