#include "platform/forms/qt/testing/offscreen_application.h"

#include <QApplication>

#include <cstdlib>
#include <system_error>

// The font library keeps caches for the life of the process, which the leak check would report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace forms::qt {

QApplication& OffscreenApplication() {
    static int argc = 1;
    static char name[] = "torva_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

std::filesystem::path ScreenshotFolder() {
    const char* artifacts = std::getenv("TORVA_ARTIFACTS");
    const std::filesystem::path folder =
        std::filesystem::path(artifacts && *artifacts ? artifacts : TORVA_ARTIFACTS_DEFAULT) / "screenshots";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

}  // namespace forms::qt
