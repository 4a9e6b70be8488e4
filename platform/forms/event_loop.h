#pragma once

#include <cstdint>
#include <functional>

namespace forms {

// The one event loop of the UI thread. DoEvents runs what is pending: the platform's own events
// (through the pump a renderer installs), queued work in the order it was posted, and the timers
// that are due on the current clock.
void DoEvents();

// Queues work for the next DoEvents (LNS monitor events, scripted user input, deferred calls).
void Post(std::function<void()> work);

// Runs DoEvents until `done` answers true. When a round finds nothing to do, the idle wait runs;
// without one (or when it answers false) nothing could ever change, and error 32800 is raised
// rather than hanging. Modal forms wait this way until they are hidden.
void RunUntil(const std::function<bool()>& done);
// RunUntil for a caller to whom a wait nothing can end is an ordinary outcome (a program whose
// windows no renderer drives): answers false then instead of raising, true once `done` holds.
bool RunUntilOrIdle(const std::function<bool()>& done);

// The renderer's pump: processes the platform's pending events without blocking.
void SetPlatformPump(std::function<void()> pump);
// What a nested loop does when nothing is pending: a renderer blocks until the platform has an
// event or the next timer is due; a test advances its manual clock. Answers false when nothing
// more will happen.
void SetIdleWait(std::function<bool()> wait);

// Monotonic time at which the next timer is due, or -1 when no timer runs.
int64_t NextTimerDueMs();
// Number of queued work items not yet run.
std::size_t PendingWork();

// While a message box is open, timers do not tick; the box's implementation holds one of these.
class MessageBoxOpen {
public:
    MessageBoxOpen();
    ~MessageBoxOpen();
    MessageBoxOpen(const MessageBoxOpen&) = delete;
    MessageBoxOpen& operator=(const MessageBoxOpen&) = delete;
};
bool IsMessageBoxOpen();

// Depth of nested loops (modal forms) now running.
int LoopDepth();

// Drops queued work, hooks and state (between tests).
void ResetEventLoop();

}  // namespace forms
