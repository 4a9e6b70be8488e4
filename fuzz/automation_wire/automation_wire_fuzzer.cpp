// The bytes on an automation server's socket come from another process: any stream of frames
// must either be served or end the connection with a clear reason, never the process. A
// message that decodes must encode to bytes that decode to the same message.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/automation/class_table.h"
#include "platform/automation/remote_channel.h"
#include "platform/automation/remote_wire.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

class Thing : public automation::DispatchTable {
public:
    Thing() {
        AddProperty("Value", 1, [this](auto) { return runtime::Variant(value); },
                    [this](auto, const runtime::Variant& v) { value = v.ToInt32(); });
        AddMethod("Call", 2, [](auto args) {
            if (!args.empty() && args[0].IsObject()) automation::DispatchOf(args[0])->Get("Value");
            return runtime::Variant(args.size() ? args[0] : runtime::Variant());
        });
    }
    int32_t value = 0;
};

void DecodeAlone(const std::string& bytes) {
    try {
        const auto message = automation::wire::Decode(bytes);
        const std::string again = automation::wire::Encode(message);
        Check(automation::wire::Encode(automation::wire::Decode(again)) == again);
    } catch (const automation::wire::WireError&) {
    }
}

// Serves the bytes as a client's stream; the client end is closed after them.
void Serve(const std::string& bytes) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return;
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fds[0], bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ::shutdown(fds[0], SHUT_WR);
    {
        auto channel = std::make_shared<automation::remote::Channel>(fds[1]);
        for (int i = 0; i < 10000 && channel->ServeOne(0); ++i) {
        }
    }
    ::close(fds[0]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        automation::RegisterClass("Fuzz.Thing", "{00000000-0000-0000-0000-0000000F0220}",
                                  [] { return std::make_shared<Thing>(); });
        return true;
    }();
    (void)registered;
    if (size > 64 * 1024) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    DecodeAlone(bytes);
    Serve(bytes);
    return 0;
}
