#pragma once

#include <memory>
#include <string>

#include "platform/forms/event.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/text_box.h"

namespace propwin {

// The sticky note in which the text of one task is written: a borderless yellow window with a
// title area to drag it by, a close box, the creation time and date, and a grip to size it.
// The note never closes itself: Escape or its close box asks the owner with RequestShutdown,
// and the owner decides.
class frmNote : public forms::Form {
public:
    // The smallest place of the grip (twips); with the grip's size and the border these give
    // the smallest window.
    static constexpr int32_t kMinGripLeft = 1800;
    static constexpr int32_t kMinGripTop = 1005;
    // The least room between the end of the date and the time (twips).
    static constexpr int32_t kDateTimeGap = 120;

    frmNote();

    std::string WindowCaption() const;
    void SetWindowCaption(const std::string& value);
    const std::string& Content() const { return content_; }
    void SetContent(const std::string& value);
    // The list item the note belongs to.
    const forms::ListItemRef& ListViewItem() const { return item_; }
    void SetListViewItem(forms::ListItemRef value) { item_ = std::move(value); }
    const std::string& CreationTime() const { return creation_time_; }
    void SetCreationTime(const std::string& value);
    const std::string& CreationDate() const { return creation_date_; }
    void SetCreationDate(const std::string& value);

    // Whether the note belongs to `item`. Items are compared as objects, not by key: the items a
    // task store loads share the empty key.
    bool CheckZombie(const forms::ListItem* item) const { return item != nullptr && item == item_.get(); }

    // The content, the creation time and the creation date.
    forms::Event<const std::string&, const std::string&, const std::string&> RequestShutdown;

    forms::Frame& TitleBar() const { return *fra_top_; }
    forms::Label& CaptionLabel() const { return *lbl_caption_; }
    forms::TextBox& ContentBox() const { return *txt_content_; }
    forms::PictureBox& CloseBox() const { return *pic_x_; }
    forms::Label& CloseLabel() const { return *lbl_x_; }
    forms::Image& Grip() const { return *pic_handle_; }
    forms::Label& TimeLabel() const { return *lbl_time_; }
    forms::Label& DateLabel() const { return *lbl_date_; }
    forms::Line& Separator() const { return *lne_seperator_; }
    forms::Line& BorderLine(char side) const;  // 'l', 't', 'r' or 'b'

protected:
    void CreateControls() override;

private:
    void EnsureLoaded();
    void ContentChanged();
    void PlaceTimeAfterDate();
    void AskShutdown();
    void ShowTitleActive(bool active);
    void DragTitle();
    void GripDown(float x, float y);
    void GripMove(float x, float y);
    void Layout(int32_t width, int32_t height);

    std::string content_, creation_time_, creation_date_;
    forms::ListItemRef item_;
    bool resizing_ = false;
    int32_t grip_x_ = 0, grip_y_ = 0;

    std::shared_ptr<forms::Frame> fra_top_;
    std::shared_ptr<forms::Label> lbl_caption_;
    std::shared_ptr<forms::TextBox> txt_content_;
    std::shared_ptr<forms::PictureBox> pic_x_;
    std::shared_ptr<forms::Label> lbl_x_;
    std::shared_ptr<forms::Image> pic_handle_;
    std::shared_ptr<forms::Label> lbl_time_, lbl_date_;
    std::shared_ptr<forms::Line> lne_seperator_, lne_right_, lne_top_, lne_bottom_, lne_left_;
};

}  // namespace propwin
