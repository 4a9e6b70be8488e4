#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/automation/remote.h"
#include "platform/automation/remote_wire.h"

namespace automation::remote {

class Proxy;

// One end of a connection: sends requests and waits for their answers, and meanwhile serves
// the requests of the other end (calls back into objects this end handed over). One thread.
// Bytes are taken as they come and a message is handled once it is whole, so a waiting end never
// blocks in the middle of a message; one left unfinished for longer than the stall limit ends
// the connection.
class Channel : public std::enable_shared_from_this<Channel> {
public:
    // Takes ownership of the socket.
    explicit Channel(int fd, pid_t peer = 0, std::chrono::milliseconds stall_limit = kStallLimit);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    runtime::ObjectRef Create(std::string_view prog_id);
    runtime::Variant Invoke(uint64_t id, const std::string& member, InvokeKind kind,
                            std::span<runtime::Variant> args, const runtime::Variant& value);
    void Release(uint64_t id, uint32_t count);

    // Waits up to `timeout_ms` for a request and serves it; false once the connection ended.
    bool ServeOne(int timeout_ms);

    bool Ended() const { return fd_ < 0; }
    const std::string& EndReason() const { return end_reason_; }
    bool BadMessage() const { return bad_message_; }
    // Objects of this end that the other end still holds.
    size_t Exported() const { return exports_.size(); }
    // Whether the other end ever received an object of this end.
    bool EverExported() const { return next_id_ > 1; }
    pid_t Peer() const { return peer_; }

private:
    struct Export {
        runtime::ObjectRef object;
        uint64_t sent = 0;
    };

    wire::Message Request(const wire::Message& request);
    void Serve(const wire::Message& request);
    wire::Message Answer(const wire::Message& request, std::vector<runtime::Variant>& hold);
    void Send(const wire::Message& message);
    // Waits until a whole message arrived; ends the connection and raises when it cannot.
    wire::Message Receive();
    // Moves what the socket holds now into the inbox without waiting.
    void ReadAvailable();
    // The first whole message of the inbox, if it holds one.
    std::optional<wire::Message> TakeMessage();
    // Ends the connection once a message begun waited longer than the limit for its rest.
    void CheckStall();
    // What is left of the stall limit for the message begun, in milliseconds (at least 1).
    int StallWait() const;
    [[noreturn]] void End(const std::string& reason, bool bad_message);

    wire::Value ToWire(const runtime::Variant& value);
    runtime::Variant FromWire(const wire::Value& value);

    int fd_;
    pid_t peer_;
    std::chrono::milliseconds stall_limit_;
    std::string inbox_;
    std::chrono::steady_clock::time_point begun_;
    std::string end_reason_;
    bool bad_message_ = false;
    std::map<uint64_t, Export> exports_;
    std::map<const runtime::Object*, uint64_t> export_ids_;
    std::map<uint64_t, std::weak_ptr<Proxy>> proxies_;
    uint64_t next_id_ = 1;

    friend class Proxy;
};

// The other end's object, called through the channel.
class Proxy : public Dispatch {
public:
    Proxy(std::shared_ptr<Channel> channel, uint64_t id) : channel_(std::move(channel)), id_(id) {}
    ~Proxy() override;

    DispId IdOfName(std::string_view name) const override;
    runtime::Variant Invoke(DispId id, InvokeKind kind, std::span<runtime::Variant> args,
                            const runtime::Variant& value) override;

    const std::shared_ptr<Channel>& channel() const { return channel_; }
    uint64_t id() const { return id_; }
    void Received() { ++receipts_; }

private:
    std::shared_ptr<Channel> channel_;
    uint64_t id_;
    uint32_t receipts_ = 1;
    mutable std::vector<std::string> names_;
};

// The error every call gets once the connection ended.
inline constexpr int32_t kCallFailed = static_cast<int32_t>(0x800706BEu);

}  // namespace automation::remote
