#pragma once

#include <cstdint>
#include <string>

namespace forms {
class Form;
}

// The program's help: the help viewer of the desktop opened at a page's topic or at the help
// file's default topic, and the message that says why help cannot be shown.
namespace M_HtmlHelp {

// Topic number of the default topic.
inline constexpr int32_t kDefaultTopic = -1;

// Opens `HelpFile` at topic `ContextId` (kDefaultTopic: its default topic). The viewer gets no
// owner window, so `OwnerWindow` is not passed on. Failures are shown, never raised: a missing
// viewer component (error 53) with text 1426, anything else with text 1425 naming the file.
void ShowHtmlHelp(forms::Form* OwnerWindow, const std::string& HelpFile, int32_t ContextId);

}  // namespace M_HtmlHelp
