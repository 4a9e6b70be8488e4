#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

namespace forms {

namespace scroll_bars {
inline constexpr int16_t None = 0;
inline constexpr int16_t Horizontal = 1;
inline constexpr int16_t Vertical = 2;
inline constexpr int16_t Both = 3;
}  // namespace scroll_bars

// A text box. Setting Text to a new value raises Change, the same text raises nothing; typed
// keys go through KeyPress and then edit the text at the selection (Locked refuses them,
// MaxLength limits what typing adds). Positions and lengths count code points.
class TextBox : public Control {
public:
    TextBox(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }
    bool Focusable() const override { return true; }

    const std::string& Text() const { return text_; }
    void SetText(const std::string& value);
    bool Locked() const { return locked_; }
    void SetLocked(bool value);
    int32_t MaxLength() const { return max_length_; }
    void SetMaxLength(int32_t value);
    bool MultiLine() const { return multi_line_; }
    void SetMultiLine(bool value);
    int16_t Alignment() const { return alignment_; }
    void SetAlignment(int16_t value);
    // scroll_bars:: value; only a multi-line box shows them. Other values raise 380.
    int16_t ScrollBars() const { return scroll_bars_; }
    void SetScrollBars(int16_t value);

    int32_t SelStart() const { return sel_start_; }
    void SetSelStart(int32_t value);
    int32_t SelLength() const { return sel_length_; }
    void SetSelLength(int32_t value);
    std::string SelText() const;
    // Replaces the selection (the caret when nothing is selected) and leaves the caret after it.
    void SetSelText(const std::string& value);

    Event<> Change;

    void DefaultKeyAction(KeyAscii key) override;

private:
    int32_t Length() const;

    std::string text_;
    bool locked_ = false;
    int32_t max_length_ = 0;
    bool multi_line_ = false;
    int16_t alignment_ = 0;
    int16_t scroll_bars_ = 0;
    int32_t sel_start_ = 0;
    int32_t sel_length_ = 0;
};

}  // namespace forms
