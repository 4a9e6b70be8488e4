#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace forms {
class Form;
}

// Captions and tool tips of a window's controls from the text ids in their tags: "1030" names
// the caption, "1030/1031" the caption and the tool tip. The program's and the libraries' text
// loaders differ only in where a text comes from and whether tool tips are shown, so both hand
// those two to this one routine.
namespace tag_texts {

struct Source {
    // The text of an id in the caller's language; "" for an id without text.
    std::function<std::string(int16_t)> TextOf;
    // When false, every tool tip the loader reaches is emptied, designed ones included.
    bool ToolTips = false;
};

// The form's caption from its tag, then each control by its kind: a tab strip's tabs, a list
// view's own tool tip and its column headers' texts and tool tips, a menu bar's tools (whose
// designed caption holds the id, since a tool's tag may hold other data), and the caption and
// tool tip of every other control. A missing or empty id, 0, or a text that is no number leaves
// a caption as designed; an id without text empties it. A property a control lacks is passed
// over. Never raises.
void LoadToControls(forms::Form& form, const Source& source);

}  // namespace tag_texts
