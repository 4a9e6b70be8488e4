// The whole set moving between the parameters and the device: written in one transaction in the
// order kinds, external parameters into their mirrors, mirrors; read kinds, mirrors, external.
#include <string>
#include <vector>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cConfigProp.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamASCII.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/params/kept_reads.h"
#include "framework/params/param_utilities.h"
#include "framework/params/set_transaction.h"
#include "platform/lns/config_property.h"
#include "platform/lns/device.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace {

constexpr int16_t kTextParameterNotWritten = 1537;
constexpr int16_t kTextParameterNotRead = 1552;

// The change marks of every parameter, so that a cancelled write leaves them as they were.
class ChangeMarks {
  public:
    explicit ChangeMarks(const runtime::Collection& all) {
        for (const auto& item : all) {
            auto param = std::static_pointer_cast<ParamCommon>(item.ToObject());
            marks_.emplace_back(param, param->Changed());
        }
    }
    void Restore() const {
        for (const auto& [param, changed] : marks_) param->SetChanged(changed);
    }

  private:
    std::vector<std::pair<ParamRef, bool>> marks_;
};

// Whether a read of the set asks the device for the parameter's own property.
template <class P>
bool ReadsOwnProperty(const P& param) {
    return param->ConfigProperty() && param->Available() && !param->DontReadFromLns();
}

}  // namespace

bool cParams::WriteToLns(bool WriteCpNamesToLogger) {
    if (WriteCpNamesToLogger) {
        std::vector<std::string> names;
        const auto listed = GetAllCpNamesShouldBeWrittenToLns();
        for (const auto& name : *listed) names.push_back(name.ToString());
        M_Controls::LogCpNamesToWrite(names);
    }
    const ChangeMarks marks(*all_);
    SetTransaction transaction(system_);
    std::string writing;  // the parameter or mirror being written, for the report
    try {
        ForEachInWriteOrder([&](const auto& param) {
            if (!param->Available() || param->DontWriteToLns()) return;
            writing = param->Name();
            param->WriteToLns();
        });
        writing.clear();
        WriteAllParamsToExtCps();
        config_props_.ForEach([&](const std::shared_ptr<cConfigProp>& mirror) {
            if (!mirror->Available() || mirror->DontWriteToLns()) return;
            writing = mirror->Name();
            mirror->WriteToLns();
        });
        if (transaction.Commit()) return true;
        writing.clear();
        runtime::Raise(runtime::err::InvalidCall, "The transaction could not be committed");
    } catch (const runtime::AutomationError& error) {
        // Without a transaction of its own the writes before the failure could not be taken
        // back: the line then does not claim that nothing was written.
        const int16_t piece = transaction.Own() ? 1 : 2;
        transaction.Cancel();
        marks.Restore();
        M_Controls::WriteToLogBox(
            param_utilities::Tokenizer().FillPlaceholders(
                M_Resources::gLoadResString(kTextParameterNotWritten, piece),
                {runtime::Variant(writing), runtime::Variant(error.Number),
                 runtime::Variant(error.Description)}),
            M_Controls::log_color::Error, true, false, 0);
    }
    return false;
}

void cParams::WriteAllParamsToExtCps() {
    ForEachInWriteOrder([](const auto& param) {
        if (param->CpIsExternal() && param->Available() && param->ConfigPropExt()->ConfigProperty()) {
            param->WriteToExtCp();
        }
    });
}

void cParams::ReadFromLns() {
    // One transaction that writes nothing: every property is read from the same state of the
    // database, and the read costs one database transaction instead of one per property.
    SetTransaction snapshot(system_);
    // Each property is asked of the device once: the parameters on parts of it and the mirrors
    // take their values from that read.
    OneReadPerProperty once(*this);
    // The parameter being read and its property, for the report of a failure.
    std::string reading;
    std::shared_ptr<lns::ConfigProperty> property;
    try {
        // All or nothing: the device is asked for every property before any parameter takes a
        // value, so a device that refuses one leaves the window as it was (the user's edits, and
        // the choices of the window made from them). The values are then taken from what it
        // answered.
        ForEachPropertyToRead([&](const std::string& name, const std::shared_ptr<lns::ConfigProperty>& read) {
            reading = name;
            property = read;
            kept_->Bytes(*read);
        });
        ForEachInWriteOrder([&](const auto& param) {
            if (ReadsOwnProperty(param)) {
                reading = param->Name();
                property = param->ConfigProperty();
                param->ReadFromLns();
            }
        });
        config_props_.ForEach([&](const std::shared_ptr<cConfigProp>& mirror) {
            reading = mirror->Name();
            property = mirror->ConfigProperty();
            mirror->ReadFromLns();
        });
        ForEachInWriteOrder([&](const auto& param) {
            if (param->CpIsExternal() && param->Available() && param->ConfigPropExt()->ConfigProperty()) {
                reading = param->Name();
                property = param->ConfigPropExt()->ConfigProperty();
                param->ReadFromExtCp();
            }
        });
    } catch (const runtime::AutomationError& error) {
        // The window keeps showing what it showed: the log says that the device's values are
        // not all there, and the caller's error handling still gets the error. A set never read
        // has nothing of the device to show: its values stay unread, and the line says so.
        if (!read_once_) SetUnread(true);
        const int16_t piece = read_once_ ? 1 : 2;
        std::string device;
        runtime::ResumeNext([&] {
            if (const auto owner = property ? property->AppDevice() : nullptr) device = owner->Name();
        });
        M_Controls::WriteToLogBox(
            param_utilities::Tokenizer().FillPlaceholders(
                M_Resources::gLoadResString(kTextParameterNotRead, piece),
                {runtime::Variant(reading), runtime::Variant(device), runtime::Variant(error.Number),
                 runtime::Variant(error.Description)}),
            M_Controls::log_color::Error, true, false, 0);
        throw;
    }
    read_once_ = true;
    SetUnread(false);
}

template <class F>
void cParams::ForEachPropertyToRead(F&& visit) const {
    ForEachInWriteOrder([&](const auto& param) {
        if (ReadsOwnProperty(param)) visit(param->Name(), param->ConfigProperty());
    });
    config_props_.ForEach([&](const std::shared_ptr<cConfigProp>& mirror) {
        if (mirror->ConfigProperty()) visit(mirror->Name(), mirror->ConfigProperty());
    });
}

void cParams::SetUnread(bool value) {
    unread_ = value;
    auto mark = [value](const auto& param) {
        // A parameter the read passes by keeps what it shows.
        const bool read = ReadsOwnProperty(param) || (param->CpIsExternal() && param->Available());
        param->SetUnread(value && read);
    };
    check_boxes_.ForEach(mark);
    combo_boxes_.ForEach(mark);
    option_buttons_.ForEach(mark);
    text_boxes_.ForEach(mark);
}
