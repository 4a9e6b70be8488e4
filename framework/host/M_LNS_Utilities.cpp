#include "framework/host/M_LNS_Utilities.h"

#include <optional>

#include "framework/host/M_PlugIn_Declarations.h"
#include "platform/automation/dispatch.h"
#include "platform/lns/device.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

using namespace M_PlugIn_Declarations;

namespace M_LNS_Utilities {

namespace {

constexpr int64_t kTestValidMs = 10'000;

struct DeviceTestCache {
    std::optional<int64_t> tested_at_ms;  // monotonic; empty until the first real test
    bool result = false;
    std::string failure;  // why the last real test failed
};

DeviceTestCache& Cache() {
    static DeviceTestCache cache;
    return cache;
}

}  // namespace

bool DeviceIsAccessible(const std::shared_ptr<lns::AppDevice>& AppDevice, bool Force) {
    auto& cache = Cache();
    const int64_t now = runtime::CurrentClock().MonotonicMs();
    if (!Force && cache.tested_at_ms && runtime::ElapsedMs(*cache.tested_at_ms, now) <= kTestValidMs) {
        return cache.result;
    }
    cache.tested_at_ms = now;
    const auto& device = AppDevice ? AppDevice : gobjAppDevice;
    cache.failure.clear();
    try {
        if (!device) runtime::Raise(runtime::err::ObjectNotSet);
        device->Test(4);
        cache.result = true;
    } catch (const runtime::EndProgram&) {
        throw;
    } catch (const std::exception&) {
        cache.failure = runtime::ErrorFromException(std::current_exception()).Description;
        cache.result = false;
    }
    if (cache.result && !AppDevice) gblnCommunicationFailed = false;
    return cache.result;
}

const std::string& LastTestFailure() { return Cache().failure; }

void ResetDeviceTestCache() { Cache() = DeviceTestCache{}; }

lns::LnsObjectRef FindParentByClassId(const lns::LnsObjectRef& Object, int16_t ClassId) {
    lns::LnsObjectRef current = Object;
    while (current) {
        lns::LnsObjectRef parent;
        if (runtime::ResumeNext([&] { parent = current->Parent(); }) != 0 || !parent) return nullptr;
        current = parent;
        int16_t class_id = -1;
        // An object without a readable class id is taken as the match, as a late-bound
        // comparison that fails lets the match run.
        if (runtime::ResumeNext([&] { class_id = current->ClassId(); }) != 0) return current;
        if (class_id == ClassId) return current;
    }
    return nullptr;
}

}  // namespace M_LNS_Utilities
