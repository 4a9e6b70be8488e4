#pragma once

#include <string>

// Small steps that many host procedures share.
namespace host {

// Records a procedure's trace text in the error manager, when there is one.
void Trace(const std::string& text);

// The splash screen's status line; nothing when there is no splash object.
void SplashStatus(const std::string& text);

// Closes the LNS object chain the plug-in opened, from the object server down to the LonMark
// object, through the connector; nothing once the connector is released.
void CloseChain();

// "End the program": the ending flag, then EndApp.
void EndProgram();


}  // namespace host
