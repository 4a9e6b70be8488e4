#pragma once

#include <functional>

// What the window calls of the host's program start and session. The host's start code links
// its procedures in; a call without a link does nothing (no device check answers False).
namespace host_calls {

struct Links {
    // The window's and the logger's captions for the command's objects.
    std::function<void()> SetWindowCaption;
    // The help menu for the command's device: help file and document paths, tools shown.
    std::function<void()> InitHelpMenu;
    // Whether the command's device answers (a recent answer is reused).
    std::function<bool()> DeviceIsAccessible;
    // Ends the program: registration refreshed, monitoring off, objects closed and released.
    std::function<void()> EndApp;
};
void SetLinks(Links links);

void SetWindowCaption();
void InitHelpMenu();
bool DeviceIsAccessible();
void EndApp();

}  // namespace host_calls
