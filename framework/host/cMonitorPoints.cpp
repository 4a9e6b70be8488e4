/*
 * Keeps the monitor points of a collection and routes the object server's monitor events to them
 * by tag. ObjectServer binds a server by registering two callbacks that hold the collection
 * weakly, and by making a monitor pump; rebinding and destruction drop both first. AddMonitorPoint
 * gives each point that has a variable a tag counted from 5000. OnMonitorEvent and
 * OnMonitorFailure find the point by that tag, then store the value or raise CommunicationFailed.
 * The silent_ flag is shared by all points: a failure sets it, a delivered value clears it, and
 * while it is set poll failures are not raised.
 */
#include "framework/host/cMonitorPoints.h"

#include <exception>

#include "framework/host/M_LNS_Utilities.h"
#include "platform/lns/network.h"
#include "platform/lns/network_variable.h"
#include "platform/lns/object_server.h"
#include "platform/lns/ui/monitor_pump.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_case.h"

namespace {
// The base of the tags: the first point added gets 5000 and the second 5001, because Count is read
// before the push_back.
constexpr int32_t kFirstTag = 5000;
}

// The constructor is private, so make_shared cannot reach it; every collection lives in a
// shared_ptr, which weak_from_this in ObjectServer and AddMonitorPoint depends on.
std::shared_ptr<cMonitorPoints> cMonitorPoints::Create() {
    return std::shared_ptr<cMonitorPoints>(new cMonitorPoints());
}

cMonitorPoints::~cMonitorPoints() {
    pump_.reset();
    // A listener id of 0 means none was registered, so without a server or a listener only the
    // pump goes.
    if (mLNS && listener_ != 0) mLNS->RemoveMonitorListener(listener_);
}

void cMonitorPoints::ObjectServer(std::shared_ptr<lns::ObjectServer> server) {
    // The old server's pump and listener are dropped before the new server is stored, so the old
    // server's events stop reaching this collection.
    pump_.reset();
    if (mLNS && listener_ != 0) mLNS->RemoveMonitorListener(listener_);
    listener_ = 0;
    mLNS = std::move(server);
    // A null server leaves the collection unbound, with no listener (id 0) and no pump.
    if (!mLNS) return;
    // The listener holds the collection weakly: a server outliving it calls nobody.
    std::weak_ptr<cMonitorPoints> self = weak_from_this();
    // The id is kept so that rebinding and the destructor can remove exactly this listener.
    listener_ = mLNS->AddMonitorListener(
        [self](int32_t tag, const std::string& value, const lns::LnsObjectRef&) {
            if (auto points = self.lock()) points->OnMonitorEvent(tag, value);
        },
        [self](int32_t tag, const lns::LnsObjectRef&) {
            if (auto points = self.lock()) points->OnMonitorFailure(tag);
        });
    pump_ = std::make_unique<lns::MonitorPump>(mLNS);
}

// This is a linear search with letter case ignored, so "Temp" and "TEMP" find the same point; npos
// is what callers test for absence.
std::size_t cMonitorPoints::PositionOf(const std::string& Name) const {
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (runtime::SameText(points_[i]->Name(), Name)) return i;
    }
    return std::string::npos;
}

std::shared_ptr<cMonitorPoint> cMonitorPoints::AddMonitorPoint(const std::string& Name,
                                                               std::shared_ptr<lns::NetworkVariable> NetworkVariable,
                                                               int32_t MonitoringType) {
    // A duplicate name raises before the point is made, so the collection is left unchanged.
    if (PositionOf(Name) != std::string::npos) {
        runtime::RaiseAbout(runtime::err::KeyAlreadyUsed, "a monitor point \"" + Name + "\" exists already");
    }
    auto point = std::shared_ptr<cMonitorPoint>(new cMonitorPoint());
    // The parent is held weakly, so a point never keeps its collection alive.
    point->parent_ = weak_from_this();
    point->Name(Name);
    // A point without a variable stays not Available, with tag 0 and monitoring type 0, so
    // PointOfTag never matches it.
    if (NetworkVariable) {
        point->NetworkVariable(std::move(NetworkVariable));
        // With two points already present, the new point gets 5002.
        point->tag_ = Count() + kFirstTag;
        point->available_ = true;
        point->MonitoringType(MonitoringType);
    }
    points_.push_back(point);
    return point;
}

void cMonitorPoints::RemoveMonitorPointByName(const std::string& Name) {
    const std::size_t at = PositionOf(Name);
    if (at == std::string::npos) runtime::RaiseAbout(runtime::err::InvalidCall, "no monitor point \"" + Name + "\"");
    // The point is deactivated while it is still in the collection, so its tag and monitoring
    // option are cleared before it is erased.
    points_[at]->DeactivateMonitoring();
    points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(at));
}

std::shared_ptr<cMonitorPoint> cMonitorPoints::GetMonitorPoint(int16_t Index) const {
    // Positions run from 1, so an Index of 0, or of Count + 1, raises 9.
    if (Index < 1 || Index > Count()) runtime::Raise(runtime::err::SubscriptOutOfRange);
    return points_[static_cast<std::size_t>(Index) - 1];
}

std::shared_ptr<cMonitorPoint> cMonitorPoints::GetMonitorPointByName(const std::string& Name) const {
    const std::size_t at = PositionOf(Name);
    if (at == std::string::npos) runtime::RaiseAbout(runtime::err::InvalidCall, "no monitor point \"" + Name + "\"");
    return points_[at];
}

bool cMonitorPoints::ActivateMonitoring() {
    if (!system_) {
        // The system above the first point that has a variable.
        for (const auto& point : points_) {
            if (!point->Available()) continue;
            auto found = M_LNS_Utilities::FindParentByClassId(point->NetworkVariable(), lns::class_id::System);
            system_ = std::dynamic_pointer_cast<lns::System>(found);
            break;
        }
    }
    if (!system_) return false;
    try {
        // If preparation fails, False is returned before any point is switched on.
        system_->PrepareMonitoring(0);
    } catch (const std::exception&) {
        return false;
    }
    for (const auto& point : points_) {
        // Points that are monitored independently are left for their owners to switch on and off.
        if (!point->IndependentMonitoring()) point->ActivateMonitoring();
    }
    return true;
}

void cMonitorPoints::DeactivateMonitoring() {
    for (const auto& point : points_) {
        if (!point->IndependentMonitoring()) point->DeactivateMonitoring();
    }
}

void cMonitorPoints::ForceNvUpdate(const std::string& Name) {
    auto point = GetMonitorPointByName(Name);
    // Value raises CommunicationFailed on a failed read and gives "", so NvUpdate then gets "". An
    // absent name raises 5 before any read.
    const std::string value = point->Value();
    if (NvUpdate) NvUpdate(Name, value);
}

void cMonitorPoints::RaiseCommunicationFailed(cMonitorPoint& MonitorPoint) {
    // The flag is set before the event, so a handler that asks Silent already sees True.
    silent_ = true;
    if (CommunicationFailed) CommunicationFailed(MonitorPoint);
}

// A tag maps to the point that carries it, whatever positions removals have shifted; a tag no
// point carries (another component's, or a removed point's) is not ours.
std::shared_ptr<cMonitorPoint> cMonitorPoints::PointOfTag(int32_t tag) const {
    // Tag 0 is carried by points that have no variable, so it never names one of ours.
    if (tag == 0) return nullptr;
    for (const auto& point : points_) {
        if (point->Available() && point->tag_ == tag) return point;
    }
    return nullptr;
}

void cMonitorPoints::OnMonitorEvent(int32_t tag, const std::string& value) {
    const auto point = PointOfTag(tag);
    if (!point) return;
    // The buffered value is stored before NvUpdate, so a handler that reads BufferedValue gets the
    // new value.
    silent_ = false;
    point->SetBufferedValue(value);
    if (NvUpdate) NvUpdate(point->Name(), value);
}

// A poll is a read of the point's variable and fails like one, but only the first failure of a
// silence is raised: the device is polled again at every interval for as long as it is silent.
void cMonitorPoints::OnMonitorFailure(int32_t tag) {
    const auto point = PointOfTag(tag);
    // A tag that none of our points carries is another component's, and it is ignored.
    if (!point || silent_) return;
    RaiseCommunicationFailed(*point);
}
