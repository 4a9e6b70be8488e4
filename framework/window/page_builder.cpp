/*
 * Builds a device layer's pages on the window: tab strips, page buttons, page frames and the rows
 * of controls on them, each placed at the column positions in columns_. Each control goes into a
 * named control array of the window with the caller's index, which is how ConnectParameterControls
 * and PlacesOfValues find it again. Host picks the parent: page frame VQFrame(Page), or the group
 * a builder from Inside works in. Frames must therefore exist before rows are put on a page.
 */
#include "framework/window/page_builder.h"

#include "framework/window/frmMain.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"

namespace {

// Page frames are designed side by side, out of the window's way, until the frame places them.
constexpr int32_t kDesignSpacing = 6000;
constexpr int32_t kDesignTop = 600;
constexpr int32_t kDesignWidth = 5100;

}  // namespace

// Tabs are added at position 0. PlacesOfValues finds a frame's tab by the Key "KEY:n" with n the
// frame's index, so a Key of another form leaves the page unnamed.
forms::TabStrip& PageBuilder::TabStrip(int16_t Index, std::initializer_list<TabSpec> Tabs) {
    auto& strip = *window_.Add<forms::TabStrip>("TabStrip", Index);
    for (const auto& tab : Tabs) strip.AddTab(0, tab.Key, "+tab").SetTag(runtime::Variant(tab.Tag));
    return strip;
}

// Keys are numbered from 0 in the order given: three tags give buttons "0", "1" and "2". The
// caption comes from the tag.
forms::ButtonGroup& PageBuilder::PageButtons(std::initializer_list<int32_t> CaptionTags) {
    auto& pages = window_.ButtonBar->Group(1);
    int key = 0;
    for (int32_t tag : CaptionTags) pages.AddButton(std::to_string(key++), "", runtime::Variant(tag));
    return pages;
}

// The same as above, with the caller's keys.
forms::ButtonGroup& PageBuilder::PageButtons(std::initializer_list<PageButtonSpec> Buttons) {
    auto& pages = window_.ButtonBar->Group(1);
    for (const auto& button : Buttons) pages.AddButton(button.Key, "", runtime::Variant(button.CaptionTag));
    return pages;
}

void PageBuilder::Frames(int16_t Count, int32_t Height) {
    for (int16_t i = 0; i < Count; ++i) {
        // Example: Frames(3, 4000) puts frames 0, 1 and 2 at left 6000, 12000 and 18000, top 600,
        // each 5100 wide and 4000 high.
        window_.Add<forms::Frame>("VQFrame", i)->Move(kDesignSpacing * (i + 1), kDesignTop, kDesignWidth, Height);
    }
}

// A heading spans the heading column at one line's height.
std::shared_ptr<forms::HeadingLine> PageBuilder::Heading(int16_t Index, int16_t Page, int32_t Top, const char* Tag) {
    auto line = window_.Add<forms::HeadingLine>("VQLines", Index, Host(Page));
    line->Move(columns_.HeadingLeft, Top, columns_.HeadingWidth, kLineHeight);
    line->SetTag(Tag);
    return line;
}

std::shared_ptr<forms::Label> PageBuilder::Label(int16_t Index, int16_t Page, int32_t Top, const char* Tag) {
    auto label = window_.Add<forms::Label>("Label", Index, Host(Page));
    label->Move(columns_.LabelLeft, Top, columns_.LabelWidth, kLineHeight);
    label->SetCaption("+label");
    label->SetTag(Tag);
    return label;
}

// The same label, wrapping and two lines high.
std::shared_ptr<forms::Label> PageBuilder::TwoLineLabel(int16_t Index, int16_t Page, int32_t Top, const char* Tag) {
    auto label = Label(Index, Page, Top, Tag);
    label->SetWordWrap(true);
    label->SetHeight(kTwoLinesHeight);
    return label;
}

// Label sets the label column's size first; the Move here widens it across the row with the
// caller's height.
std::shared_ptr<forms::Label> PageBuilder::Note(int16_t Index, int16_t Page, int32_t Top, int32_t Height,
                                                const char* Tag) {
    auto note = Label(Index, Page, Top, Tag);
    note->Move(columns_.LabelLeft, Top, RowWidth(), Height);
    note->SetWordWrap(true);
    return note;
}

// A unit label takes its caption directly and gets no tag.
std::shared_ptr<forms::Label> PageBuilder::Unit(int16_t Index, int16_t Page, int32_t Top, const std::string& Caption) {
    auto unit = window_.Add<forms::Label>("Label", Index, Host(Page));
    unit->Move(columns_.UnitLeft, Top, columns_.UnitWidth, kLineHeight);
    unit->SetCaption(Caption);
    return unit;
}

// Output's locked boxes are in the TextBox array too, so ConnectParameterControls connects them
// unless IsMonitorBox names them.
std::shared_ptr<forms::TextBox> PageBuilder::Text(int16_t Index, int16_t Page, int32_t Top) {
    auto box = window_.Add<forms::TextBox>("TextBox", Index, Host(Page));
    box->Move(columns_.ValueLeft, Top, columns_.ValueWidth, kValueHeight);
    return box;
}

std::shared_ptr<forms::TextBox> PageBuilder::Input(int16_t Index, int16_t Page, int32_t Top, int32_t MaxLength) {
    auto box = Text(Index, Page, Top);
    box->SetMaxLength(MaxLength);
    return box;
}

std::shared_ptr<forms::TextBox> PageBuilder::Output(int16_t Index, int16_t Page, int32_t Top) {
    auto box = Text(Index, Page, Top);
    box->SetLocked(true);
    return box;
}

std::shared_ptr<forms::ComboBox> PageBuilder::Combo(int16_t Index, int16_t Page, int32_t Top) {
    auto box = window_.Add<forms::ComboBox>("ComboBox", Index, Host(Page));
    // A parameter takes only the values its list offers: text typed into the box would show a
    // value that is not the one written.
    box->SetStyle(forms::combo_style::DropdownList);
    box->Move(columns_.ValueLeft, Top, columns_.ValueWidth, kValueHeight);
    return box;
}

namespace {

// A check box or option button in the label column, or across the row.
template <class T>
std::shared_ptr<T> Choice(frmMain& window, const char* array, int16_t Index, forms::Control* Host, int32_t Left,
                          int32_t Top, int32_t Width, const char* Tag) {
    // Check and Option differ only in the control type and the array name.
    auto box = window.Add<T>(array, Index, Host);
    box->Move(Left, Top, Width, PageBuilder::kLineHeight);
    box->SetCaption("+check");
    box->SetTag(Tag);
    return box;
}

}  // namespace

// WholeRow widens the box from the label column across the row instead of the label column alone.
std::shared_ptr<forms::CheckBox> PageBuilder::Check(int16_t Index, int16_t Page, int32_t Top, const char* Tag,
                                                    bool WholeRow) {
    return Choice<forms::CheckBox>(window_, "CheckBox", Index, Host(Page), columns_.LabelLeft, Top,
                                   WholeRow ? RowWidth() : columns_.LabelWidth, Tag);
}

std::shared_ptr<forms::OptionButton> PageBuilder::Option(int16_t Index, int16_t Page, int32_t Top, const char* Tag,
                                                         bool WholeRow) {
    return Choice<forms::OptionButton>(window_, "OptionButton", Index, Host(Page), columns_.LabelLeft, Top,
                                       WholeRow ? RowWidth() : columns_.LabelWidth, Tag);
}

// A borderless frame whose width WidthFrom gives from Left; its array name is the caller's, so
// groups form arrays of their own.
std::shared_ptr<forms::Frame> PageBuilder::Group(const std::string& Name, int16_t Index, int16_t Page, int32_t Left,
                                                 int32_t Top, int32_t Height) {
    auto group = window_.Add<forms::Frame>(Name, Index, Host(Page));
    group->Move(Left, Top, WidthFrom(Left), Height);
    group->SetBorderStyle(0);
    return group;
}

// The same group as a picture box.
std::shared_ptr<forms::PictureBox> PageBuilder::PictureGroup(const std::string& Name, int16_t Index, int16_t Page,
                                                             int32_t Left, int32_t Top, int32_t Height) {
    auto group = window_.Add<forms::PictureBox>(Name, Index, Host(Page));
    group->Move(Left, Top, WidthFrom(Left), Height);
    group->SetBorderStyle(0);
    return group;
}

// Only the left columns are shifted by the container's Left, so a control keeps its place on the
// page: LabelLeft 360 in a group at 240 becomes 120. Tops and widths stay as the caller gives
// them.
PageBuilder PageBuilder::Inside(forms::Control& Container) const {
    PageBuilder inner(window_, columns_);
    const int32_t left = Container.Left();
    for (int32_t* column : {&inner.columns_.HeadingLeft, &inner.columns_.LabelLeft, &inner.columns_.ValueLeft,
                            &inner.columns_.UnitLeft}) {
        *column -= left;
    }
    inner.container_ = &Container;
    return inner;
}

// A builder from Inside puts every control into its container, whatever Page is passed.
forms::Control* PageBuilder::Host(int16_t Page) const {
    if (container_ != nullptr) return container_;
    return &window_.Item<forms::Control>("VQFrame", Page);
}
