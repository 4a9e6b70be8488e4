#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

class frmMain;

namespace forms {
class ButtonGroup;
class CheckBox;
class ComboBox;
class Control;
class Frame;
class HeadingLine;
class Label;
class OptionButton;
class PictureBox;
class TabStrip;
class TextBox;
}  // namespace forms

// Lays out a device layer's pages as the frame expects them: tab strips with their tabs, the
// page buttons, the page frames, and on each page headings and rows of a label (or check box),
// a value box and a unit. Places are in twips inside the page frame `VQFrame` n; captions come
// from the texts the tags name when the window loads.
class PageBuilder {
public:
    // The columns of a row.
    struct Columns {
        int32_t HeadingLeft;
        int32_t HeadingWidth;
        int32_t LabelLeft;
        int32_t LabelWidth;
        int32_t ValueLeft;
        int32_t ValueWidth;
        int32_t UnitLeft = 0;
        int32_t UnitWidth = 0;
    };
    struct TabSpec {
        const char* Key;  // "KEY:n"
        const char* Tag;  // the text id of its caption
    };

    static constexpr int32_t kLineHeight = 300;
    static constexpr int32_t kValueHeight = 315;
    static constexpr int32_t kTwoLinesHeight = 465;

    PageBuilder(frmMain& window, const Columns& columns) : window_(window), columns_(columns) {}

    // Tab strip `Index` with its tabs, the first selected.
    forms::TabStrip& TabStrip(int16_t Index, std::initializer_list<TabSpec> Tabs);
    struct PageButtonSpec {
        const char* Key;     // the key number of the tab strip it shows
        int32_t CaptionTag;  // the text id of its caption
    };

    // The page buttons of the button bar's first group, keyed "0", "1", ... in order.
    forms::ButtonGroup& PageButtons(std::initializer_list<int32_t> CaptionTags);
    // The same with their keys, for a bar whose buttons do not follow the strips' order.
    forms::ButtonGroup& PageButtons(std::initializer_list<PageButtonSpec> Buttons);
    // `Count` page frames of the given height; the frame moves them into place.
    void Frames(int16_t Count, int32_t Height);

    std::shared_ptr<forms::HeadingLine> Heading(int16_t Index, int16_t Page, int32_t Top, const char* Tag);
    // A label in the label column.
    std::shared_ptr<forms::Label> Label(int16_t Index, int16_t Page, int32_t Top, const char* Tag);
    // A label in the label column on two lines, for a text longer than the column.
    std::shared_ptr<forms::Label> TwoLineLabel(int16_t Index, int16_t Page, int32_t Top, const char* Tag);
    // A word-wrapped label across the row, from the label column to the heading's end.
    std::shared_ptr<forms::Label> Note(int16_t Index, int16_t Page, int32_t Top, int32_t Height, const char* Tag);
    // The unit after a value.
    std::shared_ptr<forms::Label> Unit(int16_t Index, int16_t Page, int32_t Top, const std::string& Caption);
    std::shared_ptr<forms::TextBox> Text(int16_t Index, int16_t Page, int32_t Top);
    // A value box the user types in, of at most MaxLength characters.
    std::shared_ptr<forms::TextBox> Input(int16_t Index, int16_t Page, int32_t Top, int32_t MaxLength = 5);
    // A locked value box that shows a monitored value.
    std::shared_ptr<forms::TextBox> Output(int16_t Index, int16_t Page, int32_t Top);
    std::shared_ptr<forms::ComboBox> Combo(int16_t Index, int16_t Page, int32_t Top);
    // A check box in the label column; `WholeRow` gives it the row's width (no value beside it).
    std::shared_ptr<forms::CheckBox> Check(int16_t Index, int16_t Page, int32_t Top, const char* Tag,
                                           bool WholeRow = false);
    // An option button in the label column (across the row with `WholeRow`); the buttons of one
    // container (the page's frame, or a group of its own) are one choice.
    std::shared_ptr<forms::OptionButton> Option(int16_t Index, int16_t Page, int32_t Top, const char* Tag,
                                                bool WholeRow = false);

    // Containers on a page that a device layer moves or hides as a whole: a frame without a
    // border, or a picture box (which also makes its option buttons one choice).
    std::shared_ptr<forms::Frame> Group(const std::string& Name, int16_t Index, int16_t Page, int32_t Left,
                                        int32_t Top, int32_t Height);
    std::shared_ptr<forms::PictureBox> PictureGroup(const std::string& Name, int16_t Index, int16_t Page,
                                                    int32_t Left, int32_t Top, int32_t Height);
    // A builder for the controls inside `Container` (made by Group or PictureGroup, or one of its
    // own): places stay in the page's columns, so a row inside lines up with the rows outside.
    // `Page` in its calls names the page the container lies on.
    PageBuilder Inside(forms::Control& Container) const;

private:
    int32_t RowWidth() const { return columns_.HeadingLeft + columns_.HeadingWidth - columns_.LabelLeft; }
    // Where the controls of `Page` go: the page frame, or the container of an Inside builder.
    forms::Control* Host(int16_t Page) const;
    // The width from `Left` (in the host) to the end of the headings.
    int32_t WidthFrom(int32_t Left) const { return columns_.HeadingLeft + columns_.HeadingWidth - Left; }

    frmMain& window_;
    Columns columns_;
    forms::Control* container_ = nullptr;
};
