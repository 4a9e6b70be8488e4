#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/host/cMonitorPoint.h"

namespace lns {
class LonMarkObject;
class AppDevice;
class DeviceTemplate;
class MonitorPump;
class NetworkVariable;
class ObjectServer;
class System;
}  // namespace lns
class VQ_IniFil;

// The monitor points of a plug-in, by name (letter case ignored, insertion order, positions
// from 1). Bound to an object server, it receives that server's monitor events on the event
// loop, keeps the delivered value as the point's buffered value and raises NvUpdate; every
// failed read or write of a point's variable raises CommunicationFailed.
class cMonitorPoints : public std::enable_shared_from_this<cMonitorPoints> {
public:
    static std::shared_ptr<cMonitorPoints> Create();
    ~cMonitorPoints();
    cMonitorPoints(const cMonitorPoints&) = delete;
    cMonitorPoints& operator=(const cMonitorPoints&) = delete;

    // The events; the device layer's monitoring sets them.
    std::function<void(const std::string& MonitorPointName, const std::string& Value)> NvUpdate;
    std::function<void(cMonitorPoint& MonitorPoint)> CommunicationFailed;

    // Binds the collection to a server: from then on its monitor events arrive here, through
    // the event loop. Null unbinds.
    void ObjectServer(std::shared_ptr<lns::ObjectServer> server);
    std::shared_ptr<lns::ObjectServer> ObjectServer() const { return mLNS; }

    // A point named `Name`; with a variable it gets the tag 5000 + Count and the monitoring type.
    // A name already used raises 457 and adds nothing.
    std::shared_ptr<cMonitorPoint> AddMonitorPoint(const std::string& Name,
                                                   std::shared_ptr<lns::NetworkVariable> NetworkVariable,
                                                   int32_t MonitoringType);
    // Deactivates the point (ignoring failures) and removes it; an absent name raises 5.
    void RemoveMonitorPointByName(const std::string& Name);
    // Position 1 .. Count (9 otherwise); by name (5 when absent).
    std::shared_ptr<cMonitorPoint> GetMonitorPoint(int16_t Index) const;
    std::shared_ptr<cMonitorPoint> GetMonitorPointByName(const std::string& Name) const;
    int32_t Count() const { return static_cast<int32_t>(points_.size()); }
    // Whether a point of that name exists.
    bool Contains(const std::string& Name) const { return PositionOf(Name) != std::string::npos; }
    // True from a failed read or write of a point's variable until a value comes again (a
    // monitor event, a read or write that the device takes). While it holds, a failed poll
    // raises no CommunicationFailed: a silent device is reported once, not at every interval.
    bool Silent() const { return silent_; }

    // Prepares the system for monitoring and switches on every point that is not monitored
    // independently; False when no system is found above the points' variables or the
    // preparation fails.
    bool ActivateMonitoring();
    void DeactivateMonitoring();
    // NvUpdate with the value the point's variable holds now ("" after CommunicationFailed).
    void ForceNvUpdate(const std::string& Name);

    // A variable through the plug-in INI: the device's own, or of the LonMark object the INI
    // names; or of the given LonMark object. Never raises: what is not found gives a null
    // variable and Succeed False.
    void FetchDevNV(const std::string& NvName, const std::string& Section, VQ_IniFil& IniFile,
                    const lns::DeviceTemplate& DeviceTemplate, const lns::AppDevice& AppDevice,
                    std::shared_ptr<lns::NetworkVariable>& NetworkVariable, bool* Succeed = nullptr);
    void FetchLmoNV(const std::string& NvName, const std::string& Section, VQ_IniFil& IniFile,
                    const lns::DeviceTemplate& DeviceTemplate, const lns::LonMarkObject& LonmarkObject,
                    std::shared_ptr<lns::NetworkVariable>& NetworkVariable, bool* Succeed = nullptr);

    // Gives the variables of another LonMark object that the named points stand for (found
    // through the INI) the type NvTypeId; checks their type properties. Failures are logged in
    // red and give False; the other names are still processed. An absent point name raises 5.
    bool WriteNvsTypeLmo(const lns::LonMarkObject& LonmarkObject, VQ_IniFil& IniFile,
                         const std::string& IniFileNvSection, int16_t NvTypeId, const std::string& ProgramId,
                         uint8_t Scope, const std::vector<std::string>& MonitorPointNames);
    bool CheckNvTypeCpConsistencyLmo(const lns::LonMarkObject& LonmarkObject, VQ_IniFil& IniFile,
                                     const std::string& IniFileNvSection, const std::string& ProgramId,
                                     uint8_t Scope, const std::vector<std::string>& MonitorPointNames);

private:
    friend class cMonitorPoint;
    cMonitorPoints() = default;

    // Sets the type unless the variable has it; a refusal is logged in red.
    bool ChangeNvTypeInt(lns::NetworkVariable& NetworkVariable, int16_t NvTypeId, const std::string& ProgramId,
                         uint8_t Scope);
    void RaiseCommunicationFailed(cMonitorPoint& MonitorPoint);
    void NoteAnswered() { silent_ = false; }
    void OnMonitorEvent(int32_t tag, const std::string& value);
    // A poll of the variable the point with that tag watches was not answered.
    void OnMonitorFailure(int32_t tag);
    // The point that carries the tag; null for a tag that is not ours.
    std::shared_ptr<cMonitorPoint> PointOfTag(int32_t tag) const;
    std::size_t PositionOf(const std::string& Name) const;  // npos when absent
    // The target variable of each named point whose own variable's type can change.
    void ForEachTarget(const lns::LonMarkObject& LonmarkObject, VQ_IniFil& IniFile,
                       const std::string& IniFileNvSection, const std::vector<std::string>& MonitorPointNames,
                       bool& result, const std::function<void(lns::NetworkVariable&)>& visit);

    std::vector<std::shared_ptr<cMonitorPoint>> points_;
    std::shared_ptr<lns::ObjectServer> mLNS;
    std::shared_ptr<lns::System> system_;
    int listener_ = 0;
    bool silent_ = false;
    std::unique_ptr<lns::MonitorPump> pump_;
};
