#pragma once

#include <filesystem>

class QApplication;

namespace forms::qt {

// The process's Qt application on the offscreen platform, made on first use: real windows for
// the tests, with no display.
QApplication& OffscreenApplication();

// The folder screenshots of the test run go to: $TORVA_ARTIFACTS/screenshots, else
// artifacts/screenshots in the build tree. Made when missing.
std::filesystem::path ScreenshotFolder();

}  // namespace forms::qt
