/*
 * Runs the UI thread's single event loop from one shared LoopState. A round pumps the platform's
 * events, runs the work queued by Post, then fires the due timers of loaded forms. RunUntilOrIdle
 * repeats rounds until a condition holds and turns to the idle wait when a round does nothing.
 * RunUntil turns a wait that nothing can end into NothingToWaitFor. MessageBoxOpen objects count
 * open boxes, which hold back timers, and LoopDepth counts the nested waits.
 */
#include "platform/forms/event_loop.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "platform/runtime/clock.h"

namespace forms {
namespace {

struct LoopState {
    std::deque<std::function<void()>> queue;
    std::function<void()> pump;
    std::function<bool()> idle_wait;
    int boxes_open = 0;
    int depth = 0;
};

// A function-local static, so the state exists on first use and is shared by every function here;
// ResetEventLoop clears it.
LoopState& State() {
    static LoopState state;
    return state;
}

// The running timers of all loaded forms, kept alive for the round.
std::vector<std::shared_ptr<Timer>> RunningTimers() {
    std::vector<std::shared_ptr<Timer>> timers;
    for (const auto& form : LoadedForms())
        for (const auto& control : form->Controls())
            if (auto timer = std::dynamic_pointer_cast<Timer>(control); timer && timer->Running())
                timers.push_back(std::move(timer));
    return timers;
}

bool RunQueuedWork() {
    auto& state = State();
    // Work posted by the work itself waits for the next round, so a round always ends.
    std::size_t count = state.queue.size();
    bool ran = false;
    // The count taken first bounds the round; the empty check stops the loop if a work item
    // emptied the queue.
    while (count-- > 0 && !state.queue.empty()) {
        auto work = std::move(state.queue.front());
        state.queue.pop_front();
        ran = true;
        // An empty function is still popped and counted as run, but it is not called.
        if (work) work();
    }
    return ran;
}

bool RunDueTimers() {
    if (State().boxes_open > 0) return false;
    auto timers = RunningTimers();
    const int64_t now = runtime::CurrentClock().MonotonicMs();
    // A running timer without a due time gets one from Restart before sorting, so it takes its
    // place in this round's order.
    for (auto& timer : timers)
        if (timer->DueMs() < 0) timer->Restart();
    // The earliest due timer fires first; timers due at the same moment keep the order of forms
    // and controls.
    std::stable_sort(timers.begin(), timers.end(),
                     [](const auto& a, const auto& b) { return a->DueMs() < b->DueMs(); });
    bool fired = false;
    for (auto& timer : timers) {
        // An earlier tick may have stopped this timer, unloaded its form or opened a box.
        if (State().boxes_open > 0) break;
        // A timer for which InTick answers true is skipped, so a round nested inside its tick does
        // not fire it again.
        if (!timer->Running() || timer->InTick() || timer->DueMs() < 0 || timer->DueMs() > now)
            continue;
        timer->Fire(now);
        fired = true;
    }
    return fired;
}

bool DoEventsRound() {
    auto& state = State();
    if (state.pump) state.pump();
    const bool ran = RunQueuedWork();
    const bool fired = RunDueTimers();
    return ran || fired;
}

}  // namespace

void DoEvents() { DoEventsRound(); }

void Post(std::function<void()> work) { State().queue.push_back(std::move(work)); }

bool RunUntilOrIdle(const std::function<bool()>& done) {
    auto& state = State();
    ++state.depth;
    // Leave lowers the depth on every exit, including an exception thrown by done, by a round or
    // by the idle wait.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{state.depth};
    // Example: if done is false and a round runs one queued item, the loop goes round again at
    // once. Only a round that ran nothing, with done still false, reaches the idle wait. A missing
    // idle wait, or one that answers false, ends the wait with false.
    while (!done()) {
        if (DoEventsRound() || done()) continue;
        if (!state.idle_wait || !state.idle_wait()) return false;
    }
    return true;
}

void RunUntil(const std::function<bool()>& done) {
    if (!RunUntilOrIdle(done)) Raise(err::NothingToWaitFor);
}

void SetPlatformPump(std::function<void()> pump) { State().pump = std::move(pump); }

void SetIdleWait(std::function<bool()> wait) { State().idle_wait = std::move(wait); }

int64_t NextTimerDueMs() {
    int64_t next = -1;
    for (const auto& timer : RunningTimers()) {
        const int64_t due = timer->DueMs();
        if (due >= 0 && (next < 0 || due < next)) next = due;
    }
    return next;
}

std::size_t PendingWork() { return State().queue.size(); }

MessageBoxOpen::MessageBoxOpen() { ++State().boxes_open; }
MessageBoxOpen::~MessageBoxOpen() { --State().boxes_open; }
bool IsMessageBoxOpen() { return State().boxes_open > 0; }

int LoopDepth() { return State().depth; }

void ResetEventLoop() {
    auto& state = State();
    state.queue.clear();
    state.pump = nullptr;
    state.idle_wait = nullptr;
    state.boxes_open = 0;
    state.depth = 0;
}

}  // namespace forms
