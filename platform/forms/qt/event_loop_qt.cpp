#include "platform/forms/qt/event_loop_qt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "platform/forms/event_loop.h"
#include "platform/runtime/clock.h"

namespace forms::qt {
namespace {

// The driver runs the model's round from Qt's loop; the model's DoEvents in turn pumps Qt.
// Neither may re-enter itself through the other.
bool in_pump = false;
bool in_driver = false;
QTimer* driver = nullptr;

void Pump() {
    if (in_pump || in_driver) return;
    in_pump = true;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    in_pump = false;
}

bool WaitForEvents() {
    const int64_t due = forms::NextTimerDueMs();
    const int64_t now = runtime::CurrentClock().MonotonicMs();
    const int wait = due < 0 ? 50 : static_cast<int>(std::clamp<int64_t>(due - now, 0, 50));
    // A wake-up at the next timer (or soon), then block until something happens.
    QTimer::singleShot(wait, [] {});
    in_pump = true;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    in_pump = false;
    return true;
}

}  // namespace

void InstallEventLoop() {
    forms::SetPlatformPump(Pump);
    forms::SetIdleWait(WaitForEvents);
    if (driver == nullptr) {
        driver = new QTimer(QCoreApplication::instance());
        driver->setInterval(10);
        QObject::connect(driver, &QTimer::timeout, [] {
            if (in_driver || in_pump) return;
            in_driver = true;
            forms::DoEvents();
            in_driver = false;
        });
    }
    driver->start();
}

void RemoveEventLoop() {
    forms::SetPlatformPump(nullptr);
    forms::SetIdleWait(nullptr);
    if (driver != nullptr) {
        driver->stop();
        delete driver;
        driver = nullptr;
    }
}

}  // namespace forms::qt
