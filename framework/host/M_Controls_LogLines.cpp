#include "framework/host/M_Controls_LogLines.h"

#include "framework/host/M_Resources.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace M_Controls {

bool gblnShowLogger = false;

namespace {

LogTargets& Targets() {
    static LogTargets targets;
    return targets;
}

// What LogDevicePath wrote last. The pause is measured on the monotonic count, so that a copy
// running across midnight does not take a pause for a negative time.
struct DevicePathState {
    std::string Path;
    std::string DeviceName;
    int64_t LastCallMs = 0;
    bool Called = false;
};

DevicePathState& PathState() {
    static DevicePathState state;
    return state;
}

int64_t red_lines = 0;

std::string TimeText() { return runtime::Format(runtime::CurrentClock().Now(), "hh:mm:ss"); }

constexpr int16_t kCpNamesHeading = 1553;

}  // namespace

void SetLogTargets(LogTargets targets) { Targets() = std::move(targets); }

int64_t RedLinesWritten() { return red_lines; }

forms::Color LogBoxColor(forms::Color color) {
    switch (color) {
        case log_color::Success: return 0x008000;
        case log_color::Progress: return 0xC00000;
        default: return color;
    }
}

void WriteToLogBox(const std::string& Text, forms::Color Color, bool Flag, bool WithTime,
                   int16_t BlankLines) {
    if (Color == log_color::Error) {
        gblnShowLogger = true;
        ++red_lines;
    }
    std::string line = WithTime ? TimeText() + " - " + Text : Text;
    try {
        if (auto box = Targets().LogBox.lock()) {
            box->AddLine(line, LogBoxColor(Color), Flag);
            for (int16_t i = 0; i < BlankLines; ++i) box->AddLine({});
        }
        if (auto window = Targets().Window.lock()) window->Refresh();
    } catch (const runtime::AutomationError&) {
        // A log box that is going away drops the line; the operation goes on.
    }
}

void WriteToLogger(const std::string& Text, forms::Color Color) {
    if (auto logger = Targets().Logger.lock()) logger->AddLine(TimeText() + " :" + Text, Color);
}

void LogDevicePath(const lns::AppDevice& Device, const lns::LonMarkObject* LonMarkObject, bool Flag,
                   int16_t PauseSeconds) {
    auto& state = PathState();
    int64_t now = runtime::CurrentClock().MonotonicMs();
    if (state.Called && runtime::ElapsedMs(state.LastCallMs, now) > int64_t{PauseSeconds} * 1000) {
        state.Path.clear();
        state.DeviceName.clear();
    }
    state.LastCallMs = now;
    state.Called = true;

    std::string path = Device.Subsystems()->Item(1)->Path();
    std::string name = Device.Name();
    bool device_flag = LonMarkObject != nullptr ? true : Flag;
    if (path != state.Path) {
        WriteToLogBox("  - " + path, log_color::Success, true);
        WriteToLogBox("    - " + name, log_color::Plain, device_flag);
    } else if (name != state.DeviceName) {
        WriteToLogBox("    - " + name, log_color::Plain, device_flag);
    }
    if (LonMarkObject != nullptr) {
        WriteToLogBox("      - " + LonMarkObject->Name(), log_color::Progress, Flag);
    }
    state.Path = path;
    state.DeviceName = name;
}

void ForgetDevicePath() { PathState() = {}; }

void LogCpNamesToWrite(const std::vector<std::string>& CpNames) {
    WriteToLogBox("  " + M_Resources::gLoadResString(kCpNamesHeading), log_color::Plain, true);
    for (const auto& name : CpNames) WriteToLogBox("    - " + name, log_color::Success, true);
    WriteToLogBox("", log_color::Plain, true);
}

void SetStatusText(const std::string& text) {
    if (auto line = Targets().ButtonLine.lock()) line->SetStatusText(text);
}

std::string StatusText() {
    auto line = Targets().ButtonLine.lock();
    return line ? line->StatusText() : std::string();
}

void ResetLogLines() {
    Targets() = {};
    gblnShowLogger = false;
    ForgetDevicePath();
}

}  // namespace M_Controls
