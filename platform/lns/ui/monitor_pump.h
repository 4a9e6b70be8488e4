#pragma once

#include <cstdint>
#include <memory>

namespace lns {

class ObjectServer;

// Brings the object server's monitor events onto the UI thread: while the pump lives, a timer
// of the event loop asks the server for due events every `period_ms`, so that listeners run
// between window messages like any other event. The server decides per variable whether its
// poll interval has passed; the period only bounds how late an event can be.
class MonitorPump {
public:
    explicit MonitorPump(std::shared_ptr<ObjectServer> server, int32_t period_ms = 100);
    ~MonitorPump();
    MonitorPump(const MonitorPump&) = delete;
    MonitorPump& operator=(const MonitorPump&) = delete;

private:
    class PumpForm;
    std::shared_ptr<PumpForm> form_;
};

}  // namespace lns
