#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/automation/dispatch.h"

// What the container program sets up before its window opens: its texts in the language asked
// for, and where the controls' state is kept.
namespace propwin_host {

// The languages the container speaks: "en" (the default) and "de".
bool KnownLanguage(const std::string& language);
// One of them; another language raises 5.
void UseLanguage(const std::string& language);
// $TORVA_HOME/propwin/container.bags
std::filesystem::path BagFilePath();

// The extension records of the network `network` of the local network database, where the
// container keeps its tasks; nullptr, with the reason told to `report`, when it cannot be opened.
std::shared_ptr<automation::Dispatch> OpenTaskRecords(const std::string& network,
                                                      const std::function<void(const std::string&)>& report);

// The headless tour of the demo: the container opened without a window, a picture set by the
// host, an icon chosen through the (scripted) dialog, a typed description, a task written in its
// note and marked done (kept on `network`), a second of the waving hand, and the saved state
// shown. The dialogs open in `pictures` (empty: the library's folder). Returns the program's exit
// code.
int RunTour(const std::string& picture, const std::string& icon, const std::string& network,
            const std::string& pictures);

}  // namespace propwin_host
