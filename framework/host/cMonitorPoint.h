#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lns {
class NetworkVariable;
class NvField;
}  // namespace lns

class cMonitorPoints;

// One network variable of the device, or of one of its LonMark objects, bound to a name. Made
// only by cMonitorPoints::AddMonitorPoint. Without a variable (not Available) every member that
// would touch it does nothing or gives the empty value.
class cMonitorPoint : public std::enable_shared_from_this<cMonitorPoint> {
public:
    const std::string& Name() const { return name_; }
    void Name(const std::string& value) { name_ = value; }
    bool Available() const { return available_; }

    // The variable's value as text in its current format. A failed write or read raises the
    // collection's CommunicationFailed with this point; a failed read gives "".
    void Value(const std::string& vData);
    std::string Value();
    // The last value delivered, read or written; read from the variable when there is none.
    std::string BufferedValue();

    // A field of the variable's structured value by name. A field that cannot be found gives
    // False without an event; a failed read or write gives False and CommunicationFailed.
    bool SetElementValue(const std::string& ElementName, const std::string& vData);
    bool GetElementValue(const std::string& ElementName, std::string& vData);

    std::shared_ptr<cMonitorPoints> Parent() const { return parent_.lock(); }

    void NetworkVariable(std::shared_ptr<lns::NetworkVariable> variable) { variable_ = std::move(variable); }
    std::shared_ptr<lns::NetworkVariable> NetworkVariable() const;

    // 0 not switched on by ActivateMonitoring; 1 and 2 switched on, with the variable's
    // monitoring option on (1) or off (2); another value is only stored.
    void MonitoringType(int32_t value);
    int32_t MonitoringType() const { return monitoring_type_; }

    // Monitor settings of the variable, each changed inside its change bracket. LNS failures
    // reach the caller.
    void PollInterval(int32_t value);
    int32_t PollInterval() const;
    void Format(const std::string& value);
    std::string Format() const;
    void ReportByException(bool value);
    bool ReportByException() const;

    // Writes the point's tag into the variable (once; not for monitoring type 0).
    void ActivateMonitoring();
    // Clears the tag and the monitoring option, and the buffered value; swallows failures.
    void DeactivateMonitoring();
    bool MonitoringIsActive() const;

    bool IndependentMonitoring() const { return independent_; }
    void IndependentMonitoring(bool value) { independent_ = value; }

    // The collection's ChangeNvTypeInt with this point's variable.
    bool ChangeNvType(int16_t NvTypeId, const std::string& ProgramId, uint8_t Scope);

private:
    friend class cMonitorPoints;
    cMonitorPoint() = default;

    void SetBufferedValue(const std::string& value) { buffered_ = value; }
    void RaiseCommunicationFailed();
    // The device took a read or write of the variable.
    void NoteAnswered();
    // The field of that name of the variable's value; null when there is none.
    std::shared_ptr<lns::NvField> FieldOf(const std::string& ElementName) const;

    std::string name_;
    bool available_ = false;
    std::shared_ptr<lns::NetworkVariable> variable_;
    std::string buffered_;
    std::weak_ptr<cMonitorPoints> parent_;
    int32_t monitoring_type_ = 0;
    int32_t tag_ = 0;
    bool independent_ = false;
};
