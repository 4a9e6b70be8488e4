#include "platform/lns/ui/monitor_pump.h"

#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "platform/lns/object_server.h"
#include "platform/runtime/error_scope.h"

namespace lns {

// A hidden form only carries the timer: timers run on the forms that are loaded.
class MonitorPump::PumpForm : public forms::Form {
public:
    PumpForm(std::shared_ptr<ObjectServer> server, int32_t period_ms)
        : forms::Form("LnsMonitorPump"), server_(std::move(server)), period_ms_(period_ms) {}

protected:
    void CreateControls() override {
        auto timer = Add<forms::Timer>("tmrPoll");
        timer->SetInterval(period_ms_);
        timer->Tick.Connect([this] {
            // A network that cannot be read now is asked again at the next tick; a poll must
            // never take the program's event loop down.
            runtime::ResumeNext([this] { server_->PollMonitoring(); });
        });
        timer->SetEnabled(true);
    }

private:
    std::shared_ptr<ObjectServer> server_;
    int32_t period_ms_;
};

MonitorPump::MonitorPump(std::shared_ptr<ObjectServer> server, int32_t period_ms)
    : form_(std::make_shared<PumpForm>(std::move(server), period_ms)) {
    forms::Load(*form_);
}

MonitorPump::~MonitorPump() {
    runtime::ResumeNext([this] { forms::Unload(*form_, forms::unload_mode::FormCode); });
}

}  // namespace lns
