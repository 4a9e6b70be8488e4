/*
 * Holds the host's links in one function-local static and forwards each call to it. SetLinks
 * replaces the whole set, so any link left out becomes empty.
 */
#include "framework/window/host_calls.h"

#include <utility>

namespace host_calls {

namespace {
Links& Current() {
    static Links links;
    return links;
}
}  // namespace

void SetLinks(Links links) { Current() = std::move(links); }

void SetWindowCaption() {
    if (Current().SetWindowCaption) Current().SetWindowCaption();
}

void InitHelpMenu() {
    if (Current().InitHelpMenu) Current().InitHelpMenu();
}

bool DeviceIsAccessible() { return Current().DeviceIsAccessible ? Current().DeviceIsAccessible() : false; }

void EndApp() {
    if (Current().EndApp) Current().EndApp();
}

}  // namespace host_calls
