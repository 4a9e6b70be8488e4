/*
 * Turns a caught exception into a runtime error and shows its description in a critical, OK-only
 * message box titled `title`.
 */
#include "libs/lnsutils/error_box.h"

#include "platform/forms/ui_services.h"
#include "platform/runtime/errors.h"

void ShowCaughtError(const std::exception_ptr& caught, const std::string& title) {
    const auto error = runtime::ErrorFromException(caught);
    forms::MsgBox("Fehler ...\r\n\r\n" + error.Description, forms::msgbox::Critical | forms::msgbox::OKOnly,
                  title);
}
