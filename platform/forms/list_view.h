#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/runtime/variant.h"

namespace forms {

class ListView;
class ImageList;

// A column of a list view in report view; the tool tip shows over its header.
class ColumnHeader {
public:
    int16_t Index() const { return index_; }
    std::string Key, Text, ToolTipText;
    runtime::Variant Tag;
    int32_t Width = 1440;
    int16_t Alignment = 0;
    int16_t Icon = 0;

private:
    friend class ListView;
    int16_t index_ = 0;
};

// An entry of a list view: its text, sub-items (the further columns, from 1), check mark and
// selection.
class ListItem {
public:
    int32_t Index() const { return index_; }
    const std::string& Key() const { return key_; }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);
    const runtime::Variant& Tag() const { return tag_; }
    void SetTag(const runtime::Variant& value);
    // Sub-item `i` (1-based); one beyond the columns raises 380, unset ones read "".
    std::string SubItem(int16_t i) const;
    void SetSubItem(int16_t i, const std::string& value);
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    bool Selected() const { return selected_; }
    void SetSelected(bool value);
    int16_t SmallIcon() const { return small_icon_; }
    void SetSmallIcon(int16_t value);
    ListView* View() const { return view_; }

private:
    friend class ListView;
    ListView* view_ = nullptr;
    int32_t index_ = 0;
    std::string key_, text_;
    runtime::Variant tag_;
    std::vector<std::string> sub_items_;
    bool checked_ = false, selected_ = false;
    int16_t small_icon_ = 0;
};

using ListItemRef = std::shared_ptr<ListItem>;

// A list view, in report view with columns, optionally with check boxes. Keys of items and
// columns are unique (35602); missing ones raise 35600 or 35601.
class ListView : public Control {
public:
    ListView(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }
    bool Focusable() const override { return true; }

    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool value);
    bool FullRowSelect() const { return full_row_select_; }
    void SetFullRowSelect(bool value);
    bool HideSelection() const { return hide_selection_; }
    void SetHideSelection(bool value);
    // 0 icon, 1 small icon, 2 list, 3 report.
    int16_t View() const { return view_; }
    void SetView(int16_t value);

    // Column headers (1-based).
    ColumnHeader& AddColumn(int16_t index, const std::string& key, const std::string& text,
                            int32_t width = 1440);
    int16_t ColumnCount() const { return static_cast<int16_t>(columns_.size()); }
    ColumnHeader& Column(int16_t index) const;
    ColumnHeader& Column(const std::string& key) const;
    void ClearColumns();
    ImageList* ColumnHeaderIcons() const { return column_icons_; }
    void SetColumnHeaderIcons(ImageList* list);
    ImageList* SmallIcons() const { return small_icons_; }
    void SetSmallIcons(ImageList* list);

    // Items (1-based).
    ListItem& AddItem(int32_t index, const std::string& key, const std::string& text);
    int32_t ItemCount() const { return static_cast<int32_t>(items_.size()); }
    ListItem& Item(int32_t index) const;
    ListItem& Item(const std::string& key) const;
    ListItem* FindItem(const std::string& key) const;
    void RemoveItem(int32_t index);
    void RemoveItem(const std::string& key);
    void ClearItems();
    const std::vector<ListItemRef>& Items() const { return items_; }
    // The selected item, or nullptr.
    ListItem* SelectedItem() const;

    Event<ListItem&> ItemCheck;
    Event<ListItem&> ItemClick;
    Event<ColumnHeader&> ColumnClick;

    // What the user does: click an item (selects it, ItemClick, Click) or its check box
    // (toggles it, ItemCheck).
    void UserClickItem(ListItem& item);
    void UserCheckItem(ListItem& item);

private:
    friend class ListItem;
    void Renumber();
    void ItemChanged(std::string_view property);

    bool checkboxes_ = false, full_row_select_ = false, hide_selection_ = true;
    int16_t view_ = 3;
    std::vector<std::unique_ptr<ColumnHeader>> columns_;
    std::vector<ListItemRef> items_;
    ImageList* column_icons_ = nullptr;
    ImageList* small_icons_ = nullptr;
};

}  // namespace forms
