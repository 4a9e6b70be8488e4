#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/object.h"
#include "platform/runtime/variant.h"

class cTabs;

// What one tab of a tab strip looked like when the window was laid out, so that it can be put
// back with its caption, tool tip and tag after it was hidden.
class cTab : public runtime::Object, public std::enable_shared_from_this<cTab> {
public:
    std::shared_ptr<cTabs> Parent() const { return parent_.lock(); }

    // The tab's 1-based position in its strip when the snapshot was taken.
    int16_t Index() const { return index_; }
    void Index(int16_t value) { index_ = value; }
    const runtime::Variant& Tag() const { return tag_; }
    void Tag(const runtime::Variant& value) { tag_ = value; }
    const std::string& Key() const { return key_; }
    void Key(const std::string& value) { key_ = value; }
    const std::string& Caption() const { return caption_; }
    // Stores the caption and shows it on the strip's tab of this key; a hidden tab takes it when
    // it is shown again. The strip is laid out again when its tab area grew.
    void Caption(const std::string& value);
    const std::string& ToolTipText() const { return tool_tip_; }
    void ToolTipText(const std::string& value) { tool_tip_ = value; }

private:
    friend class cTabs;
    std::weak_ptr<cTabs> parent_;
    int16_t index_ = 0;
    runtime::Variant tag_;
    std::string key_, caption_, tool_tip_;
};
