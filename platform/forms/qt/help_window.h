#pragma once

#include <QString>

class QWidget;

// The program's help window: the help pages in a browser of their own, with Back and Forward,
// closed with Escape or its close box. It belongs to no other window, there is one per program
// (a second request shows its page in it), and it goes with the renderer, so it never outlives
// the program's windows.
namespace forms::qt {

// Shows the HTML page `page` (a file) in the help window, made on first use, and brings the
// window to the front. False when the page cannot be read; the window is then left as it was.
bool ShowHelpPage(const QString& page);
// The help window, or nullptr when the program has not opened one.
QWidget* HelpWindow();
// Removes the help window, open or not.
void RemoveHelpWindow();

}  // namespace forms::qt
