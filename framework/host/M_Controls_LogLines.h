#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/button_line.h"
#include "platform/forms/colors.h"
#include "platform/forms/form.h"
#include "platform/forms/log_box.h"

namespace lns {
class AppDevice;
class LonMarkObject;
}  // namespace lns

// The trace an operation leaves for the user: coloured lines in the main window's log box,
// time-stamped lines in the logger window and the status text of the button line. The window
// hands its controls over when it loads; until then, and after it is gone, lines are dropped.
namespace M_Controls {

// A red line went to the log box since the flag was last cleared; whoever shows the logger page
// clears it.
extern bool gblnShowLogger;

// How many red lines went to the log box since the program started: an operation that compares
// the count before and after knows whether it wrote one itself, whatever an earlier one left in
// gblnShowLogger.
int64_t RedLinesWritten();

// The colours callers pass.
namespace log_color {
inline constexpr forms::Color Plain = 0;
inline constexpr forms::Color Error = 0x0000FF;     // red
inline constexpr forms::Color Success = 0x00FF00;   // green
inline constexpr forms::Color Progress = 0xFF0000;  // blue
}  // namespace log_color

// The controls the lines go to; any of them may be absent.
struct LogTargets {
    std::weak_ptr<forms::Form> Window;
    std::weak_ptr<forms::LogBox> LogBox;
    std::weak_ptr<forms::LoggerWindow> Logger;
    std::weak_ptr<forms::ButtonLine> ButtonLine;
};
void SetLogTargets(LogTargets targets);

// The colour a log-box line is shown in: green and blue darkened for reading, others unchanged.
forms::Color LogBoxColor(forms::Color color);

// One line in the log box, optionally preceded by the time ("hh:mm:ss - "), followed by
// `BlankLines` empty lines; then the window is repainted. Red (255) sets gblnShowLogger. A log
// box that refuses the line is ignored.
void WriteToLogBox(const std::string& Text, forms::Color Color = log_color::Plain, bool Flag = true,
                   bool WithTime = false, int16_t BlankLines = 0);

// One line "hh:mm:ss :Text" in the logger window.
void WriteToLogger(const std::string& Text, forms::Color Color = log_color::Plain);

// Where a device sits in the network, written before that device's lines: the path of its first
// subsystem (when it changed), its name (when path or name changed) and the LonMark object's
// name when one is given. After a pause of more than `PauseSeconds` since the last call the
// path is written again.
void LogDevicePath(const lns::AppDevice& Device, const lns::LonMarkObject* LonMarkObject, bool Flag,
                   int16_t PauseSeconds);
// The next LogDevicePath writes the whole path, as after a pause: an operation that lists its
// devices anew starts with it.
void ForgetDevicePath();

// The heading "The following config properties will be written:" and one green line per name,
// in the order given, then an empty line. The parameter set passes the names of its next write.
void LogCpNamesToWrite(const std::vector<std::string>& CpNames);

// The status text of the button line.
void SetStatusText(const std::string& text);
std::string StatusText();

// Back to the start state: no targets, flag clear, no remembered device path (for tests).
void ResetLogLines();

}  // namespace M_Controls
