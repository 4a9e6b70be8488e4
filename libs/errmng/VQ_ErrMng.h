#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "libs/errmng/call_trace.h"
#include "platform/automation/dispatch.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"

namespace forms {
class Form;
}

class frmError;

// The one place where a program reports a run-time error: it keeps a trace of the last calls,
// builds the error protocol, appends it to the program's log and shows the error dialog, from
// which the protocol can be printed or saved. Out-of-memory errors get a short message only,
// because building windows and files is what is failing then.
// Late-bound callers reach every public member by name.
class VQ_ErrMng : public automation::DispatchTable, public runtime::ErrorHandler {
  public:
    static constexpr const char* kProgId = "VQ_ErrorManager.VQ_ErrMng";
    static constexpr const char* kClassId = "{7695CB70-F0B0-4D76-ADB4-E227BD9AB07E}";

    VQ_ErrMng();

    // Reports the error and answers what the caller does next: 2 leave the procedure, 3 end
    // the program.
    int VqOnError(int32_t ErrorLine, const runtime::AutomationError& ErrorObject,
                  const std::string& Module, const std::string& Procedure) override;
    // Appends the text and a line end to the log file; a log that cannot be written is left
    // as it is.
    void VqWriteLogfile(const std::string& Protocol);
    // Records one call on entry to a procedure; ignored while an error is being reported, so
    // that the trace of the failing path stays as it was.
    void VqCallStack(const std::string& strCall);

    std::string VqErrProductName() const { return product_name_; }
    void VqErrProductName(const std::string& value);
    int16_t VqErrAppMajor() const { return major_; }
    void VqErrAppMajor(int16_t value) { major_ = value; }
    int16_t VqErrAppMinor() const { return minor_; }
    void VqErrAppMinor(int16_t value) { minor_ = value; }
    int16_t VqErrAppRevision() const { return revision_; }
    void VqErrAppRevision(int16_t value) { revision_ = value; }
    std::string VqErrAppPath() const { return app_path_; }
    void VqErrAppPath(const std::string& value);
    std::string VqErrLogFile() const { return log_file_; }
    void VqErrLogFile(const std::string& value) { log_file_ = value; }
    bool VqSaveErrLogFile() const { return save_log_; }
    void VqSaveErrLogFile(bool value) { save_log_ = value; }
    bool VqErrToolTips() const { return tooltips_; }
    void VqErrToolTips(bool value) { tooltips_ = value; }
    int16_t VqErrLanguage() const { return language_; }
    void VqErrLanguage(int16_t value);
    std::shared_ptr<forms::Form> VqErrParentForm() const { return parent_form_; }
    void VqErrParentForm(std::shared_ptr<forms::Form> value) { parent_form_ = std::move(value); }
    std::string VqErrSupportHeader() const { return support_header_; }
    void VqErrSupportHeader(const std::string& value) { support_header_ = value; }

    // The error protocol of the error being reported.
    std::string BuildProtocol() const;
    // Product name and version: "P 1.3.1100".
    std::string ProgramInfoLine() const;
    // What stands before the first NUL; empty when there is none.
    static std::string CutAtNul(const std::string& text);
    // Caption, texts and tooltips of the dialog in the current language.
    void ApplyLanguageTexts();
    // What the dialog says at its opening size, as one text: "An unexpected error occurred!
    // Module: frmMain, Procedure: ..., Description: ...".
    std::string DialogSummary() const;

    bool Busy() const { return busy_; }
    int16_t Result() const { return result_; }
    const errmng::CallTrace& Trace() const { return trace_; }
    // Module, procedure, line number, error number and description of the error being reported.
    const std::array<std::string, 5>& ErrorValues() const { return error_values_; }

  private:
    void EnterLateBoundMembers();
    int ReportWhileDialogOpen(int32_t ErrorLine, const runtime::AutomationError& ErrorObject,
                              const std::string& Module, const std::string& Procedure);
    void SetErrorValues(int32_t ErrorLine, const runtime::AutomationError& ErrorObject,
                        const std::string& Module, const std::string& Procedure);
    void ShowMemoryMessage() const;
    int ShowDialog();

    std::string product_name_;
    int16_t major_ = 0;
    int16_t minor_ = 0;
    int16_t revision_ = 0;
    std::string app_path_;
    std::string log_file_;
    bool save_log_ = false;
    bool tooltips_ = false;
    int16_t language_ = 1000;
    std::shared_ptr<forms::Form> parent_form_;
    std::string support_header_;
    errmng::CallTrace trace_;
    std::array<std::string, 5> error_values_{};
    bool busy_ = false;
    int16_t result_ = 0;
};

// Enters VQ_ErrMng in the automation class table; may be called any number of times.
void RegisterErrMngClass();
