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

// "End the program" when the start cannot do its work (a command refused, a network or device
// that does not open): the ending flag, then EndApp; the start counts as failed.
void EndProgram();

// A start that could not do its work (its INI file missing, a refused command, a failed
// registration, a network or device that does not open) ends the program with a failing exit
// status, so that a script that started it learns so. Each start begins as not failed.
void MarkStartFailed();
bool StartFailed();
void ResetStartFailed();

}  // namespace host
