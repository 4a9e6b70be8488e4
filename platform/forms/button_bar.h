#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/runtime/variant.h"
#include "platform/forms/image_list.h"

namespace forms {

class ButtonBar;
class ButtonGroup;

// A button of a button bar group: a large image over a caption.
class BarButton {
public:
    int16_t Index() const { return index_; }
    const std::string& Key() const { return key_; }
    const runtime::Variant& Tag() const { return tag_; }
    void SetTag(const runtime::Variant& value);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    const std::string& ToolTipText() const { return tool_tip_; }
    void SetToolTipText(const std::string& value);
    // 1-based index into the bar's large images; 0 none.
    int16_t LargeImage() const { return large_image_; }
    void SetLargeImage(int16_t value);
    // The selected button of the bar (one at most).
    bool Selected() const;
    void SetSelected(bool value);
    ButtonGroup* Group() const { return group_; }

private:
    friend class ButtonGroup;
    friend class ButtonBar;
    ButtonGroup* group_ = nullptr;
    int16_t index_ = 0;
    std::string key_, caption_, tool_tip_;
    runtime::Variant tag_;
    int16_t large_image_ = 0;
};

// A group of the bar: a captioned column of buttons. Button keys are unique in the group.
class ButtonGroup {
public:
    int16_t Index() const { return index_; }
    const std::string& Key() const { return key_; }
    const runtime::Variant& Tag() const { return tag_; }
    void SetTag(const runtime::Variant& value);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);

    BarButton& AddButton(const std::string& key, const std::string& caption = {},
                         const runtime::Variant& tag = {});
    int16_t ButtonCount() const { return static_cast<int16_t>(buttons_.size()); }
    BarButton& Button(int16_t index) const;  // 1-based
    BarButton& Button(const std::string& key) const;
    BarButton* FindButton(const std::string& key) const;
    void RemoveButton(int16_t index);
    void RemoveButton(const std::string& key);
    ButtonBar* Bar() const { return bar_; }

private:
    friend class ButtonBar;
    friend class BarButton;
    void Renumber();

    ButtonBar* bar_ = nullptr;
    int16_t index_ = 0;
    std::string key_, caption_;
    runtime::Variant tag_;
    std::vector<std::unique_ptr<BarButton>> buttons_;
};

namespace hit {
inline constexpr int16_t Nothing = 0;
inline constexpr int16_t Button = 1;
inline constexpr int16_t GroupCaption = 2;
}  // namespace hit

// The page button bar: groups of large buttons, one selected. A user's click on a button selects
// it and raises ButtonClick.
class ButtonBar : public Control {
public:
    ButtonBar(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }

    ButtonGroup& AddGroup(const std::string& key, const std::string& caption = {},
                          const runtime::Variant& tag = {});
    int16_t GroupCount() const { return static_cast<int16_t>(groups_.size()); }
    ButtonGroup& Group(int16_t index) const;  // 1-based
    ButtonGroup& Group(const std::string& key) const;

    // The large images of the buttons (32 x 32 pixels).
    ImageList& LargeImages() { return large_images_; }
    void AddLargeImage(PictureRef picture);

    BarButton* SelectedButton() const { return selected_; }

    // Layout in twips from the bar's top: each group's caption row, then its buttons.
    static constexpr int32_t GroupCaptionHeight = 300;
    static constexpr int32_t ButtonHeight = 900;
    // What lies at (x, y) inside the bar (hit:: codes); the button there, if any.
    int16_t HitTest(float x, float y, BarButton** button = nullptr) const;

    Event<BarButton&> ButtonClick;

    // The user clicks a button: it becomes the selected one and ButtonClick runs.
    void UserClickButton(BarButton& button);

    // Tells the renderer that a group or button changed.
    void NotifyButtons(std::string_view property);

private:
    friend class BarButton;
    friend class ButtonGroup;
    void Forget(const BarButton& button);

    std::vector<std::unique_ptr<ButtonGroup>> groups_;
    ImageList large_images_;
    BarButton* selected_ = nullptr;
};

}  // namespace forms
