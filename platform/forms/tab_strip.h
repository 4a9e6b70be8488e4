#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/runtime/variant.h"

namespace forms {

class TabStrip;

// One tab of a tab strip. Index is its 1-based position, kept up to date as tabs come and go.
class Tab {
public:
    int16_t Index() const { return index_; }
    const std::string& Key() const { return key_; }
    void SetKey(const std::string& value);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    const std::string& ToolTipText() const { return tool_tip_; }
    void SetToolTipText(const std::string& value);
    const runtime::Variant& Tag() const { return tag_; }
    void SetTag(const runtime::Variant& value);
    int16_t Image() const { return image_; }
    void SetImage(int16_t value);
    bool Selected() const;
    // Selecting a tab deselects the others and raises the strip's Click.
    void SetSelected(bool value);
    TabStrip* Strip() const { return strip_; }

    // Place of the tab inside the strip, relative to the strip, in twips (set by the layout).
    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t Width() const { return width_; }
    int32_t Row() const { return row_; }

private:
    friend class TabStrip;
    TabStrip* strip_ = nullptr;
    int16_t index_ = 0;
    std::string key_, caption_, tool_tip_;
    runtime::Variant tag_;
    int16_t image_ = 0;
    int32_t left_ = 0, top_ = 0, width_ = 0, row_ = 0;
};

using TabRef = std::shared_ptr<Tab>;

// A tab strip. Its tabs wrap into rows by the width of their captions; the client area (the
// part under the tabs where pages go) moves down as rows are added.
//
// Tab keys are compared without regard to case and must be unique (35602); a missing index or
// key raises 35600 or 35601.
class TabStrip : public Control {
public:
    TabStrip(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }
    bool Focusable() const override { return true; }

    // Tabs collection.
    int16_t TabCount() const { return static_cast<int16_t>(tabs_.size()); }
    Tab& TabItem(int16_t index) const;            // 1-based
    Tab& TabItem(const std::string& key) const;
    Tab* FindTab(const std::string& key) const;    // nullptr when absent
    // Inserts a tab at `index` (1-based; 0 or -1 appends). The first tab added is selected.
    Tab& AddTab(int16_t index, const std::string& key, const std::string& caption,
                int16_t image = 0);
    void RemoveTab(int16_t index);
    void RemoveTab(const std::string& key);
    void ClearTabs();
    const std::vector<TabRef>& Tabs() const { return tabs_; }

    // The selected tab, or nullptr when the strip has none.
    Tab* SelectedItem() const;
    void SetSelectedItem(Tab& tab);

    // Layout.
    int32_t Rows() const { return rows_; }
    int32_t ClientLeft() const;
    int32_t ClientTop() const;
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;
    // Recomputes rows and tab places; every change of tabs, captions, width or font does it.
    void Relayout();

    // Metrics of the layout, in twips.
    static constexpr int32_t RowHeight = 270;
    static constexpr int32_t Border = 30;
    static constexpr int32_t CaptionPadding = 180;

    // Before the user changes the selection; Cancel keeps the current tab.
    Event<bool&> BeforeClick;

    void UserClick() override;
    // The user clicks a tab: BeforeClick, then selection and Click.
    void UserSelect(Tab& tab);

private:
    friend class Tab;
    void Renumber();
    void TabChanged(std::string_view property);

    std::vector<TabRef> tabs_;
    Tab* selected_ = nullptr;
    int32_t rows_ = 1;
};

}  // namespace forms
