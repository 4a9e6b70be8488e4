#pragma once

#include <functional>
#include <string>

// The program's language as the desktop's own dialogs and buttons (file dialogs, message box
// buttons) speak it: "en" or "de"; empty until the program names one.
namespace forms {

void UseUiLanguage(const std::string& language);
const std::string& UiLanguage();
// The renderer follows the language: `follow` hears the language named so far at once (when
// there is one) and every later one. Nothing follows it after SetUiLanguageFollower(nullptr).
void SetUiLanguageFollower(std::function<void(const std::string&)> follow);

}  // namespace forms
