#pragma once

namespace forms::qt {

// Joins the model's event loop and Qt's: DoEvents lets Qt process its pending events, a nested
// loop (a modal form) waits for Qt events or the next timer, and while Qt's own loop runs a
// timer keeps the model's queued work and timers going. Needs a QApplication.
void InstallEventLoop();
void RemoveEventLoop();

}  // namespace forms::qt
