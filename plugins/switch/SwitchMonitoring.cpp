#include "plugins/switch/SwitchMonitoring.h"

#include <cstdint>
#include <optional>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/window/M_Controls_Binding.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "platform/lns/lonmark_object.h"
#include "platform/runtime/error_scope.h"

namespace decl = M_PlugIn_Declarations;

namespace {

// Watched points are switched on by the point itself; the others are never monitored and
// serve value writes and type reads.
constexpr int32_t kWatched = 2;
constexpr int32_t kNotMonitored = 0;

struct PointSpec {
    const char* Name;
    bool OfObject;  // a variable of the LonMark object, else of the device
    int32_t MonitoringType;
    std::optional<int32_t> PollInterval;  // tenths of a second; with report by exception
    const char* Format;                   // "" keeps the variable's own
};

constexpr PointSpec kPoints[] = {
    {"nvoSwSwitch", true, kWatched, 2, ""},
    {"nvoSwSetting", true, kWatched, 2, ""},
    {"nvoSwOccupancy", true, kWatched, 10, ""},
    {"nvoSwScene", true, kWatched, 10, ""},
    {"nvoIOMonitor", false, kWatched, 5, "RAW"},
    {"nviIOControl", false, kNotMonitored, std::nullopt, "RAW"},
    {"nviPrimeValue", true, kNotMonitored, std::nullopt, "RAW"},
    {"nviSecValue", true, kNotMonitored, std::nullopt, "RAW"},
    {"nvoValue", true, kNotMonitored, std::nullopt, "RAW"},
};
constexpr const char* kRadioInput = "nviValue";

}  // namespace

void SwitchMonitoring::FetchNVs() {
    if (decl::gobjErrMng) decl::gobjErrMng->VqCallStack("[M_PlugIn] Public Sub FetchCPs()");
    if (nvs_fetched_) return;
    runtime::ErrorScope scope(decl::gobjErrMng.get(), "M_PlugInSpecific", "FetchNVs");
    int32_t line = 10;
    for (const auto& point_row : kPoints) {
        scope.Step(line, [&] {
            // A point already there (an earlier run that ended early) is kept as it is.
            if (MonitorPoints()->Contains(point_row.Name)) return;
            std::shared_ptr<cMonitorPoint> point;
            if (!M_Controls::AddMonitorPointNv(*MonitorPoints(), point_row.Name, point_row.OfObject, point)) return;
            point->MonitoringType(point_row.MonitoringType);
            if (point_row.PollInterval) {
                point->ReportByException(true);
                point->PollInterval(*point_row.PollInterval);
            }
            if (*point_row.Format != '\0') point->Format(point_row.Format);
        });
        line += 10;
    }
    // The radio receiver's input exists only where the object has more than its output.
    scope.Step(line, [&] {
        if (MonitorPoints()->Contains(kRadioInput)) return;
        if (decl::gobjLonMarkObject && decl::gobjLonMarkObject->NetworkVariables()->Count() > 1) {
            std::shared_ptr<cMonitorPoint> point;
            if (M_Controls::AddMonitorPointNv(*MonitorPoints(), kRadioInput, true, point)) {
                point->MonitoringType(kNotMonitored);
            }
        } else {
            MonitorPoints()->AddMonitorPoint(kRadioInput, nullptr, kNotMonitored);
        }
    });
    scope.Step(line + 10, [&] { nvs_fetched_ = true; });
}

void SwitchMonitoring::SetMonitoring(bool Activate) {
    using runtime::ResumeNext;
    if (!Activate) {
        ResumeNext([&] { MonitorPoints()->DeactivateMonitoring(); });
        return;
    }
    ResumeNext([&] { FetchNVs(); });
    for (const auto& point_row : kPoints) {
        if (point_row.MonitoringType != kWatched) continue;
        ResumeNext([&] {
            const auto point = MonitorPoints()->GetMonitorPointByName(point_row.Name);
            if (point->Available()) point->ActivateMonitoring();
        });
    }
}
