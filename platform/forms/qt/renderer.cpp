#include "platform/forms/qt/renderer.h"

#include "platform/forms/form.h"
#include "platform/forms/qt/event_loop_qt.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/help_window.h"
#include "platform/forms/qt/ui_services_qt.h"

namespace forms::qt {

void InstallRenderer() {
    SetUi(std::make_shared<QtUiServices>());
    InstallEventLoop();
    SetFormLoadHook([](Form& form) { new FormWindow(form); });
}

void RemoveRenderer() {
    RemoveHelpWindow();
    SetFormLoadHook(nullptr);
    RemoveEventLoop();
    SetUi(nullptr);
}

}  // namespace forms::qt
