#include "platform/forms/tab_strip.h"

#include <algorithm>

#include "platform/forms/errors.h"
#include "platform/forms/keys.h"
#include "platform/forms/text_metrics.h"
#include "platform/runtime/errors.h"

namespace forms {

void Tab::SetKey(const std::string& value) {
    if (value == key_) return;
    if (strip_ != nullptr && !value.empty()) {
        auto* other = strip_->FindTab(value);
        if (other != nullptr && other != this) Raise(err::KeyNotUnique);
    }
    key_ = value;
    if (strip_) strip_->TabChanged("Tabs");
}

void Tab::SetCaption(const std::string& value) {
    if (value == caption_) return;
    caption_ = value;
    if (strip_) strip_->TabChanged("TabCaption");
}

void Tab::SetToolTipText(const std::string& value) {
    if (value == tool_tip_) return;
    tool_tip_ = value;
    if (strip_) strip_->TabChanged("Tabs");
}

void Tab::SetTag(const runtime::Variant& value) { tag_ = value; }

void Tab::SetImage(int16_t value) {
    if (value == image_) return;
    image_ = value;
    if (strip_) strip_->TabChanged("Tabs");
}

bool Tab::Selected() const { return strip_ != nullptr && strip_->SelectedItem() == this; }

void Tab::SetSelected(bool value) {
    if (strip_ == nullptr || !value) return;  // a strip always keeps one tab selected
    strip_->SetSelectedItem(*this);
}

TabStrip::TabStrip(std::string name, int16_t index)
    : Control(ControlKind::TabStrip, std::move(name), index) {
    AddChangeHook([this](Control&, std::string_view property) {
        if (property == "Width" || property == "Font") Relayout();
    });
}

Tab& TabStrip::TabItem(int16_t index) const {
    if (index < 1 || index > TabCount()) Raise(err::IndexOutOfBounds);
    return *tabs_[static_cast<std::size_t>(index - 1)];
}

Tab* TabStrip::FindTab(const std::string& key) const {
    for (const auto& tab : tabs_)
        if (!tab->key_.empty() && SameKey(tab->key_, key)) return tab.get();
    return nullptr;
}

Tab& TabStrip::TabItem(const std::string& key) const {
    auto* tab = FindTab(key);
    if (tab == nullptr) Raise(err::ElementNotFound);
    return *tab;
}

Tab& TabStrip::AddTab(int16_t index, const std::string& key, const std::string& caption,
                      int16_t image) {
    if (index > TabCount() + 1 || index < -1) Raise(err::IndexOutOfBounds);
    if (!key.empty() && FindTab(key) != nullptr) Raise(err::KeyNotUnique);
    auto tab = std::make_shared<Tab>();
    tab->strip_ = this;
    tab->key_ = key;
    tab->caption_ = caption;
    tab->image_ = image;
    const auto at = index <= 0 ? tabs_.size() : static_cast<std::size_t>(index - 1);
    tabs_.insert(tabs_.begin() + static_cast<std::ptrdiff_t>(at), tab);
    if (selected_ == nullptr) selected_ = tab.get();
    Renumber();
    Relayout();
    NotifyChanged("Tabs");
    return *tab;
}

void TabStrip::RemoveTab(int16_t index) {
    if (index < 1 || index > TabCount()) Raise(err::IndexOutOfBounds);
    const auto at = static_cast<std::size_t>(index - 1);
    auto removed = tabs_[at];
    tabs_.erase(tabs_.begin() + static_cast<std::ptrdiff_t>(at));
    removed->strip_ = nullptr;
    if (selected_ == removed.get()) {
        // The tab that moved into its place (or the new last one) becomes the selected one.
        selected_ = tabs_.empty() ? nullptr : tabs_[std::min(at, tabs_.size() - 1)].get();
        NotifyChanged("SelectedItem");
    }
    Renumber();
    Relayout();
    NotifyChanged("Tabs");
}

void TabStrip::RemoveTab(const std::string& key) { RemoveTab(TabItem(key).Index()); }

void TabStrip::ClearTabs() {
    for (auto& tab : tabs_) tab->strip_ = nullptr;
    tabs_.clear();
    selected_ = nullptr;
    Relayout();
    NotifyChanged("Tabs");
}

Tab* TabStrip::SelectedItem() const { return selected_; }

void TabStrip::SetSelectedItem(Tab& tab) {
    if (tab.strip_ != this) Raise(runtime::err::InvalidCall);
    if (selected_ == &tab) return;
    selected_ = &tab;
    NotifyChanged("SelectedItem");
    Click();
}

void TabStrip::Renumber() {
    int16_t i = 0;
    for (auto& tab : tabs_) tab->index_ = ++i;
}

void TabStrip::TabChanged(std::string_view property) {
    if (property == "TabCaption") Relayout();
    NotifyChanged("Tabs");
}

void TabStrip::Relayout() {
    const int32_t available = std::max(Width() - 2 * Border, 1);
    int32_t x = 0, row = 0;
    for (auto& tab : tabs_) {
        const int32_t width = TextWidth(Font(), tab->caption_) + CaptionPadding;
        // A tab that does not fit the row starts the next one; a row holds at least one tab.
        if (x > 0 && x + width > available) {
            ++row;
            x = 0;
        }
        tab->left_ = Border + x;
        tab->top_ = Border + row * RowHeight;
        tab->width_ = width;
        tab->row_ = row;
        x += width;
    }
    const int32_t rows = row + 1;
    if (rows != rows_) {
        rows_ = rows;
        NotifyChanged("Rows");
    }
}

int32_t TabStrip::ClientLeft() const { return Left() + Border; }
int32_t TabStrip::ClientTop() const { return Top() + Border + rows_ * RowHeight; }
int32_t TabStrip::ClientWidth() const { return std::max(0, Width() - 2 * Border); }
int32_t TabStrip::ClientHeight() const {
    return std::max(0, Height() - 2 * Border - rows_ * RowHeight);
}

void TabStrip::UserClick() {
    if (selected_ != nullptr) Click();
}

void TabStrip::UserSelect(Tab& tab) {
    if (tab.strip_ != this || !Enabled()) return;
    if (selected_ == &tab) return;
    bool cancel = false;
    BeforeClick(cancel);
    if (cancel) return;
    SetSelectedItem(tab);
}

}  // namespace forms
