// The renderer's entry points for forms::Desktop, which finds them by name when a program wants
// real windows: the Qt application and the renderer, made and removed again.
#include <QApplication>

#include <memory>

#include "platform/forms/qt/renderer.h"

namespace {

std::unique_ptr<QApplication>& Application() {
    static std::unique_ptr<QApplication> app;
    return app;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void torva_forms_qt_open(int* argc, char** argv) {
    Application() = std::make_unique<QApplication>(*argc, argv);
    forms::qt::InstallRenderer();
}

extern "C" __attribute__((visibility("default"))) void torva_forms_qt_close() {
    forms::qt::RemoveRenderer();
    Application().reset();
}
