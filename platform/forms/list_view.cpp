/*
 * Holds a list view's column headers and items in vectors whose order gives their 1-based
 * positions, and reports changes through NotifyChanged. An item's own setters reach it through the
 * item's back pointer and ItemChanged. Items are shared pointers, and removing or clearing sets
 * their view_ to null. A caller still holding such an item can set its properties without touching
 * any view, and the user methods ignore it. Selection lives on the items: selecting one clears the
 * rest in its view, and SelectedItem returns the first selected one it finds.
 */
#include "platform/forms/list_view.h"

#include "platform/forms/errors.h"
#include "platform/forms/image_list.h"
#include "platform/forms/keys.h"

namespace forms {

void ListItem::SetText(const std::string& value) {
    // Equal values return early, so an unchanged property sends no notification.
    if (value == text_) return;
    text_ = value;
    if (view_) view_->ItemChanged("ListItems");
}

void ListItem::SetTag(const runtime::Variant& value) { tag_ = value; }

std::string ListItem::SubItem(int16_t i) const {
    if (i < 1) Raise(err::InvalidPropertyValue);
    const auto at = static_cast<std::size_t>(i - 1);
    // A sub-item beyond those stored reads as empty rather than raising; only an index below 1
    // raises.
    return at < sub_items_.size() ? sub_items_[at] : std::string();
}

void ListItem::SetSubItem(int16_t i, const std::string& value) {
    // Sub-items stand in the columns after the first, so there is one fewer than columns.
    if (i < 1 || (view_ != nullptr && i >= view_->ColumnCount())) Raise(err::InvalidPropertyValue);
    const auto at = static_cast<std::size_t>(i - 1);
    // The vector grows on demand, so setting sub-item 3 first also creates empty sub-items 1 and
    // 2.
    if (sub_items_.size() <= at) sub_items_.resize(at + 1);
    if (sub_items_[at] == value) return;
    sub_items_[at] = value;
    if (view_) view_->ItemChanged("ListItems");
}

void ListItem::SetChecked(bool value) {
    if (value == checked_) return;
    checked_ = value;
    if (view_) view_->ItemChanged("Checked");
}

void ListItem::SetSelected(bool value) {
    if (value == selected_) return;
    if (value && view_ != nullptr)
        for (auto& other : view_->items_) other->selected_ = false;
    selected_ = value;
    if (view_) view_->ItemChanged("SelectedItem");
}

void ListItem::SetSmallIcon(int16_t value) {
    if (value == small_icon_) return;
    small_icon_ = value;
    if (view_) view_->ItemChanged("ListItems");
}

ListView::ListView(std::string name, int16_t index)
    : Control(ControlKind::ListView, std::move(name), index) {
    SetBackColor(color::WindowBackground);
}

void ListView::SetCheckboxes(bool value) { Assign(checkboxes_, value, "Checkboxes"); }
void ListView::SetFullRowSelect(bool value) { Assign(full_row_select_, value, "FullRowSelect"); }
void ListView::SetHideSelection(bool value) { Assign(hide_selection_, value, "HideSelection"); }
void ListView::SetView(int16_t value) {
    if (value < 0 || value > 3) Raise(err::InvalidPropertyValue);
    Assign(view_, value, "View");
}

ColumnHeader& ListView::AddColumn(int16_t index, const std::string& key, const std::string& text,
                                  int32_t width) {
    if (index > ColumnCount() + 1 || index < -1) Raise(err::IndexOutOfBounds);
    for (const auto& column : columns_)
        if (!key.empty() && SameKey(column->Key, key)) Raise(err::KeyNotUnique);
    auto column = std::make_unique<ColumnHeader>();
    column->Key = key;
    column->Text = text;
    column->Width = width;
    const auto at = index <= 0 ? columns_.size() : static_cast<std::size_t>(index - 1);
    // insert returns an iterator to the new unique_ptr, and dereferencing twice gives the header,
    // whose address stays fixed when the vector later moves its pointers.
    auto& added = **columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(at), std::move(column));
    int16_t i = 0;
    // Rewrites every column's position after the insert, so headers after it move up by one.
    for (auto& c : columns_) c->index_ = ++i;
    NotifyChanged("ColumnHeaders");
    return added;
}

ColumnHeader& ListView::Column(int16_t index) const {
    if (index < 1 || index > ColumnCount()) Raise(err::IndexOutOfBounds);
    return *columns_[static_cast<std::size_t>(index - 1)];
}

ColumnHeader& ListView::Column(const std::string& key) const {
    for (const auto& column : columns_)
        if (!column->Key.empty() && SameKey(column->Key, key)) return *column;
    Raise(err::ElementNotFound);
}

void ListView::ClearColumns() {
    columns_.clear();
    NotifyChanged("ColumnHeaders");
}

void ListView::SetColumnHeaderIcons(ImageList* list) {
    column_icons_ = list;
    NotifyChanged("ColumnHeaderIcons");
}

void ListView::SetSmallIcons(ImageList* list) {
    small_icons_ = list;
    NotifyChanged("SmallIcons");
}

ListItem& ListView::AddItem(int32_t index, const std::string& key, const std::string& text) {
    if (index > ItemCount() + 1 || index < -1) Raise(err::IndexOutOfBounds);
    // FindItem skips empty keys, so keyless items may repeat while a given key must be new.
    if (!key.empty() && FindItem(key) != nullptr) Raise(err::KeyNotUnique);
    auto item = std::make_shared<ListItem>();
    item->view_ = this;
    item->key_ = key;
    item->text_ = text;
    const auto at = index <= 0 ? items_.size() : static_cast<std::size_t>(index - 1);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), item);
    Renumber();
    NotifyChanged("ListItems");
    // The reference stays valid after later inserts because the item lives in its own shared
    // allocation.
    return *item;
}

ListItem& ListView::Item(int32_t index) const {
    if (index < 1 || index > ItemCount()) Raise(err::IndexOutOfBounds);
    return *items_[static_cast<std::size_t>(index - 1)];
}

ListItem* ListView::FindItem(const std::string& key) const {
    for (const auto& item : items_)
        if (!item->key_.empty() && SameKey(item->key_, key)) return item.get();
    return nullptr;
}

ListItem& ListView::Item(const std::string& key) const {
    auto* item = FindItem(key);
    if (item == nullptr) Raise(err::ElementNotFound);
    return *item;
}

void ListView::RemoveItem(int32_t index) {
    if (index < 1 || index > ItemCount()) Raise(err::IndexOutOfBounds);
    const auto at = static_cast<std::size_t>(index - 1);
    // Detaching before the erase means a holder of the shared pointer no longer notifies this
    // view, and UserClickItem and UserCheckItem reject the item.
    items_[at]->view_ = nullptr;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    Renumber();
    NotifyChanged("ListItems");
}

// Item raises when the key is missing, and the item's current Index gives its position for
// removal.
void ListView::RemoveItem(const std::string& key) { RemoveItem(Item(key).Index()); }

void ListView::ClearItems() {
    for (auto& item : items_) item->view_ = nullptr;
    items_.clear();
    NotifyChanged("ListItems");
}

ListItem* ListView::SelectedItem() const {
    for (const auto& item : items_)
        if (item->selected_) return item.get();
    return nullptr;
}

void ListView::Renumber() {
    int32_t i = 0;
    for (auto& item : items_) item->index_ = ++i;
}

void ListView::ItemChanged(std::string_view property) { NotifyChanged(property); }

void ListView::UserClickItem(ListItem& item) {
    // An item not in this view, or a disabled view, ignores the click.
    if (item.view_ != this || !Enabled()) return;
    // Selection changes before ItemClick and Click run, so their handlers see the clicked item as
    // SelectedItem.
    item.SetSelected(true);
    ItemClick(item);
    Click();
}

void ListView::UserCheckItem(ListItem& item) {
    // A check box click also needs Checkboxes turned on, or nothing happens.
    if (item.view_ != this || !Enabled() || !checkboxes_) return;
    item.SetChecked(!item.Checked());
    ItemCheck(item);
}

}  // namespace forms
