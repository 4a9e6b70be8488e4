#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/form.h"

// The error dialog: a short message with the error icon; Details reveals where the error
// happened, and the protocol can be printed or saved from it. One dialog serves every error
// manager of the thread. Its own values outlive the closing of the window, so Print and Save
// work with what the manager last handed over.
class frmError : public forms::Form {
  public:
    static constexpr int32_t kClientWidth = 4215;
    static constexpr int32_t kOpeningHeight = 1365;
    static constexpr int32_t kDetailsHeight = 2310;

    frmError();

    const std::string& Protocol() const { return protocol_; }
    void Protocol(const std::string& value) { protocol_ = value; }
    const std::string& VqErrAppPath() const { return app_path_; }
    void VqErrAppPath(const std::string& value) { app_path_ = value; }
    const std::string& VqErrProductName() const { return product_name_; }
    void VqErrProductName(const std::string& value) { product_name_ = value; }
    int16_t VqErrLanguage() const { return language_; }
    void VqErrLanguage(int16_t value) { language_ = value; }

    void cmdDetails_Click();
    void cmdGoFurther_Click();
    void cmdPrint_Click();
    void cmdSave_Click();

  protected:
    void CreateControls() override;

  private:
    std::string protocol_;
    std::string app_path_;
    std::string product_name_;
    // English until the manager passes its language, so that the dialog never shows empty texts.
    int16_t language_ = 1000;
};

// The dialog of this thread, loaded (hidden) when it was not.
frmError& ErrorDialog();
// The dialog of this thread for its own values only: it is not loaded, so that a manager's
// settings leave no hidden window behind that would keep the program from ending.
frmError& ErrorDialogValues();
// Whether the dialog of this thread is on screen; never loads it.
bool ErrorDialogShown();
// Forgets the dialog of this thread (between tests).
void ResetErrorDialog();
