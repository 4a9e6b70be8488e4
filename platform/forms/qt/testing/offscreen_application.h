#pragma once

class QApplication;

namespace forms::qt {

// The process's Qt application on the offscreen platform, made on first use: real windows for
// the tests, with no display.
QApplication& OffscreenApplication();

}  // namespace forms::qt
