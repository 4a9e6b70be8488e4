#pragma once

#include <string_view>

#include "platform/automation/dispatch.h"

// The switch between the maker's one device configuration application and the individual
// plug-in programs. The choice is the catalogue key's value "RxtSupport" ("1" on); the class
// holds no state of its own.
namespace cRxtSupport {

inline constexpr std::string_view kDevConfigProgId = "kivonDevConfig.Application";
inline constexpr std::string_view kValueName = "RxtSupport";

// Records "1", removes the maker's other LNS plug-in registry entries and starts the device
// configuration application with "/REG:" and the language when its program file exists.
void KdRxtSupportEnable();
// Records "0" and refreshes a new catalogue, which starts every catalogued program that has no
// LNS plug-in registry entry.
void KdRxtSupportDisable();
// True exactly when the value is "1".
bool KdRxtSupportEnabled();
// Deletes each LNS plug-in registry entry whose ProgID starts with the maker's word (letter
// case ignored) and is not the device configuration application.
void KdRxtRemoveKivonPlugInRegEntries();

}  // namespace cRxtSupport

// The switch as the library's global object, so that a client reaches its four operations by
// name; it holds nothing of its own.
class cRxtSupportObject : public automation::DispatchTable {
public:
    cRxtSupportObject();
};
