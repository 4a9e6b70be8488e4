#include "platform/forms/qt/renderer.h"

#include "platform/forms/form.h"
#include "platform/forms/qt/event_loop_qt.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/help_window.h"
#include "platform/forms/qt/ui_services_qt.h"
#include "platform/forms/ui_language.h"

namespace forms::qt {

void InstallRenderer() {
    auto services = std::make_shared<QtUiServices>();
    SetUi(services);
    std::weak_ptr<QtUiServices> follower = services;
    SetUiLanguageFollower([follower](const std::string& language) {
        if (auto ui = follower.lock()) ui->UseLanguage(language);
    });
    InstallEventLoop();
    SetFormLoadHook([](Form& form) { new FormWindow(form); });
}

void RemoveRenderer() {
    SetUiLanguageFollower(nullptr);
    RemoveHelpWindow();
    SetFormLoadHook(nullptr);
    RemoveEventLoop();
    SetUi(nullptr);
}

}  // namespace forms::qt
