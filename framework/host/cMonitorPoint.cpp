/*
 * Wraps one network variable as a monitor point. Values and element values are read and written
 * through the variable, monitor settings are changed inside the variable's change bracket, and
 * monitoring is switched on by giving the variable the point's tag. Every member does nothing, or
 * answers empty, 0 or false, while the point is unavailable. A failed device access is reported to
 * the parent collection as a communication failure and a success as an answer; when the parent is
 * gone, both reports are dropped.
 */
#include "framework/host/cMonitorPoint.h"

#include <exception>

#include "framework/host/cMonitorPoints.h"
#include "platform/lns/network_variable.h"

namespace {

// Runs changes of a variable's monitor settings inside its change bracket. A failure closes the
// bracket again, so that later changes through the same variable are not held back, and
// reaches the caller.
template <class F>
void InChangeBracket(lns::NetworkVariable& variable, F&& change) {
    variable.ChangeBracket(true);
    try {
        change();
    } catch (...) {
        try {
            // A failure while closing is swallowed so that the change's own exception is the one
            // that reaches the caller.
            variable.ChangeBracket(false);
        } catch (const std::exception&) {
        }
        throw;
    }
    variable.ChangeBracket(false);
}

}  // namespace

void cMonitorPoint::RaiseCommunicationFailed() {
    if (auto parent = parent_.lock()) parent->RaiseCommunicationFailed(*this);
}

void cMonitorPoint::NoteAnswered() {
    if (auto parent = parent_.lock()) parent->NoteAnswered();
}

void cMonitorPoint::Value(const std::string& vData) {
    // On a failed write the buffer keeps its earlier value; only a written value is buffered.
    if (!available_) return;
    try {
        variable_->SetValue(vData);
    } catch (const std::exception&) {
        RaiseCommunicationFailed();
        return;
    }
    NoteAnswered();
    buffered_ = vData;
}

std::string cMonitorPoint::Value() {
    if (!available_) return {};
    try {
        buffered_ = variable_->Value();
    } catch (const std::exception&) {
        RaiseCommunicationFailed();
        return {};
    }
    NoteAnswered();
    return buffered_;
}

std::string cMonitorPoint::BufferedValue() {
    // An empty buffer counts as not yet read, so a variable whose value really is empty is read
    // from the device on every call.
    if (!buffered_.empty()) return buffered_;
    return Value();
}

std::shared_ptr<lns::NvField> cMonitorPoint::FieldOf(const std::string& ElementName) const {
    if (!available_) return nullptr;
    try {
        return variable_->Field(ElementName);
    } catch (const std::exception&) {
        // A field that cannot be had is not reported as a communication failure, unlike a failed
        // read or write of the field.
        return nullptr;
    }
}

bool cMonitorPoint::SetElementValue(const std::string& ElementName, const std::string& vData) {
    auto field = FieldOf(ElementName);
    if (!field) return false;
    try {
        field->SetValue(vData);
    } catch (const std::exception&) {
        RaiseCommunicationFailed();
        return false;
    }
    return true;
}

bool cMonitorPoint::GetElementValue(const std::string& ElementName, std::string& vData) {
    auto field = FieldOf(ElementName);
    if (!field) return false;
    try {
        vData = field->Value();
    } catch (const std::exception&) {
        RaiseCommunicationFailed();
        return false;
    }
    return true;
}

std::shared_ptr<lns::NetworkVariable> cMonitorPoint::NetworkVariable() const {
    return available_ ? variable_ : nullptr;
}

void cMonitorPoint::MonitoringType(int32_t value) {
    if (!available_) return;
    monitoring_type_ = value;
    // The type is stored even when out of range, but only 0 to 2 reach the variable: 1 switches
    // the monitoring option on, 0 and 2 switch it off.
    if (value < 0 || value > 2) return;
    InChangeBracket(*variable_, [&] { variable_->SetMonitoringOption(value == 1); });
}

void cMonitorPoint::PollInterval(int32_t value) {
    if (!available_) return;
    InChangeBracket(*variable_, [&] { variable_->SetPollInterval(value); });
}

int32_t cMonitorPoint::PollInterval() const { return available_ ? variable_->PollInterval() : 0; }

void cMonitorPoint::Format(const std::string& value) {
    if (!available_) return;
    InChangeBracket(*variable_, [&] { variable_->SetFormatSpec(value); });
}

std::string cMonitorPoint::Format() const { return available_ ? variable_->FormatSpec() : std::string(); }

void cMonitorPoint::ReportByException(bool value) {
    if (!available_) return;
    InChangeBracket(*variable_, [&] { variable_->SetReportByException(value); });
}

bool cMonitorPoint::ReportByException() const { return available_ && variable_->ReportByException(); }

void cMonitorPoint::ActivateMonitoring() {
    // A tag already set is left as it is, so a second call writes nothing; type 0 never activates.
    if (!available_ || monitoring_type_ == 0 || variable_->MonitorTag() != 0) return;
    InChangeBracket(*variable_, [&] { variable_->SetMonitorTag(tag_); });
}

void cMonitorPoint::DeactivateMonitoring() {
    if (!available_) return;
    // Errors are swallowed and the buffer is always emptied, so the next BufferedValue reads the
    // device again.
    try {
        InChangeBracket(*variable_, [&] {
            variable_->SetMonitoringOption(false);
            variable_->SetMonitorTag(0);
        });
    } catch (const std::exception&) {
    }
    buffered_.clear();
}

bool cMonitorPoint::MonitoringIsActive() const { return available_ && variable_->MonitorTag() != 0; }

bool cMonitorPoint::ChangeNvType(int16_t NvTypeId, const std::string& ProgramId, uint8_t Scope) {
    auto parent = parent_.lock();
    // False when the parent collection is gone or the point is unavailable; otherwise the parent
    // carries out the type change.
    if (!parent || !available_) return false;
    return parent->ChangeNvTypeInt(*variable_, NvTypeId, ProgramId, Scope);
}
