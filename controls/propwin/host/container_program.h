#pragma once

#include <filesystem>
#include <string>

// What the container program sets up before its window opens: its texts in the language asked
// for, and where the controls' state is kept.
namespace propwin_host {

// "en" (the default) or "de"; another language raises 5.
void UseLanguage(const std::string& language);
// $TORVA_HOME/propwin/container.bags
std::filesystem::path BagFilePath();

// The headless tour of the demo: the container opened without a window, a picture set by the
// host, an icon chosen through the (scripted) dialog, a typed description, a second of the
// waving hand, and the saved file shown. Returns the program's exit code.
int RunTour(const std::string& picture, const std::string& icon);

}  // namespace propwin_host
