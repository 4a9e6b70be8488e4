/*
 * Carries automation calls over one stream socket, each message framed by a 4-byte header from
 * which its length is read. A Channel sends a request and, until its Result or Error arrives,
 * serves whatever the other end sends meanwhile, so calls can nest in both directions on one
 * thread. Objects cross by reference: ToWire gives a local object an export id kept alive in
 * exports_ and counted per sending, and FromWire turns the other end's ids into Proxy objects
 * whose destruction sends a Release with the count received. End closes the socket once, records
 * why, drops the exports, and makes later sends and receives raise kCallFailed.
 */
#include "platform/automation/remote_channel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>

#include "platform/automation/class_table.h"

namespace automation::remote {

namespace {

// Writes or reads exactly `size` bytes; false when the connection ended or failed.
bool WriteAll(int fd, const char* data, size_t size) {
    // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE; a
    // send interrupted by a signal is retried, and a partial send goes on with the rest.
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Carries number, source and description so the requesting end can raise the error again as it
// was.
wire::Message ErrorMessage(const runtime::AutomationError& error) {
    wire::Message m;
    m.type = wire::Type::Error;
    m.number = error.Number;
    m.source = error.Source;
    m.text = error.Description;
    return m;
}

}  // namespace

Channel::Channel(int fd, pid_t peer, std::chrono::milliseconds stall_limit)
    : fd_(fd), peer_(peer), stall_limit_(stall_limit) {}

Channel::~Channel() {
    if (fd_ >= 0) ::close(fd_);
}

void Channel::End(const std::string& reason, bool bad_message) {
    // Only the first End records its reason; later calls from Send or Receive on the closed
    // channel raise again with that reason. Clearing exports_ drops the references this end kept
    // for the other end.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        end_reason_ = reason;
        bad_message_ = bad_message;
        inbox_.clear();
        exports_.clear();
        export_ids_.clear();
    }
    runtime::Raise(kCallFailed, "The connection to the automation server ended: " + end_reason_, "automation");
}

void Channel::Send(const wire::Message& message) {
    if (fd_ < 0) End(end_reason_, bad_message_);
    const std::string frame = wire::Frame(wire::Encode(message));
    // A failed or zero-byte write ends the connection as a vanished peer, not as a bad message.
    if (!WriteAll(fd_, frame.data(), frame.size())) End("the other end went away", false);
}

wire::Message Channel::Receive() {
    for (;;) {
        if (fd_ < 0) End(end_reason_, bad_message_);
        // An earlier read can already have brought whole messages, so the inbox is tried before
        // any wait.
        if (auto message = TakeMessage()) return std::move(*message);
        CheckStall();
        // Waiting for an answer has no limit; waiting for the rest of a message has.
        pollfd p{fd_, POLLIN, 0};
        // Example: 3000 ms into a message with the 5000 ms limit, poll waits about 2001 ms; if
        // nothing comes, the next round's CheckStall ends the connection.
        const int ready = ::poll(&p, 1, inbox_.empty() ? -1 : StallWait());
        if (ready < 0 && errno != EINTR) End("the other end went away", false);
        if (ready > 0) ReadAvailable();
    }
}

void Channel::ReadAvailable() {
    char buffer[65536];
    for (;;) {
        // MSG_DONTWAIT: one chunk of up to 64 KiB is taken without blocking, and the caller
        // decides what to do with it. A zero return (peer closed) or an error other than EINTR,
        // EAGAIN or EWOULDBLOCK ends the connection.
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            // The stall clock starts with a message's first bytes, not with its later pieces.
            if (inbox_.empty()) begun_ = std::chrono::steady_clock::now();
            inbox_.append(buffer, static_cast<size_t>(n));
            return;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        End("the other end went away", false);
    }
}

std::optional<wire::Message> Channel::TakeMessage() {
    constexpr size_t kHeader = 4;
    if (inbox_.size() < kHeader) return std::nullopt;
    try {
        uint8_t header[kHeader];
        std::memcpy(header, inbox_.data(), kHeader);
        // Should FrameLength or Decode throw WireError, the connection ends as a bad message.
        const size_t length = wire::FrameLength(header);
        // An unfinished message stays in the inbox untouched until the rest arrives.
        if (inbox_.size() < kHeader + length) return std::nullopt;
        wire::Message message = wire::Decode(inbox_.substr(kHeader, length));
        inbox_.erase(0, kHeader + length);
        // The bytes after it are the beginning of the next message.
        if (!inbox_.empty()) begun_ = std::chrono::steady_clock::now();
        return message;
    } catch (const wire::WireError& error) {
        End(std::string("a malformed message: ") + error.what(), true);
    }
}

void Channel::CheckStall() {
    // With the 5000 ms default, a message begun 5001 ms ago ends the connection as a bad message;
    // an empty inbox never does.
    if (inbox_.empty() || std::chrono::steady_clock::now() - begun_ <= stall_limit_) return;
    End("the other end stopped in the middle of a message for more than " +
            std::to_string(stall_limit_.count()) + " ms",
        true);
}

int Channel::StallWait() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        begun_ + stall_limit_ - std::chrono::steady_clock::now());
    // The +1 and the floor of 1 keep poll from waking just short of the limit: with 0.4 ms left
    // the cast truncates to 0, giving 1 ms, so the next CheckStall sees the limit passed instead
    // of looping with a zero timeout.
    return static_cast<int>(std::clamp<int64_t>(left.count() + 1, 1, INT_MAX));
}

wire::Message Channel::Request(const wire::Message& request) {
    Send(request);
    for (;;) {
        wire::Message message = Receive();
        if (message.type == wire::Type::Result || message.type == wire::Type::Error) return message;
        // Anything but the answer is the other end's own request (a callback into an object this
        // end sent, or a Release), served here so that neither end waits forever on the other.
        Serve(message);
    }
}

void Channel::Serve(const wire::Message& request) {
    // A Release gets no answer, since the releasing end does not wait. The export goes only when
    // its count reaches zero, so a reference sent again while the Release was on its way keeps the
    // object: sent 3 times, a Release of 2 leaves 1. An unknown id is ignored.
    if (request.type == wire::Type::Release) {
        auto it = exports_.find(request.object_id);
        if (it == exports_.end()) return;
        it->second.sent -= std::min<uint64_t>(it->second.sent, request.count);
        if (it->second.sent == 0) {
            export_ids_.erase(it->second.object.get());
            exports_.erase(it);
        }
        return;
    }
    // What the answer refers to lives until the answer is sent: a proxy that died first would
    // release its object before the other end read the reference to it.
    std::vector<runtime::Variant> hold;
    const wire::Message answer = Answer(request, hold);
    Send(answer);
}

wire::Message Channel::Answer(const wire::Message& request, std::vector<runtime::Variant>& hold) {
    try {
        wire::Message reply;
        reply.type = wire::Type::Result;
        if (request.type == wire::Type::Create) {
            // Only this process's own classes: a server never starts further servers.
            if (!IsRegistered(request.text)) runtime::Raise(runtime::err::CannotCreateObject);
            // The new object goes back as an export of this end, which the client receives as a
            // proxy.
            reply.value = ToWire(runtime::Variant(CreateObject(request.text)));
            return reply;
        }
        if (request.type != wire::Type::Invoke) runtime::Raise(runtime::err::InvalidCall, "not a request");
        auto it = exports_.find(request.object_id);
        // An id this end does not export, never handed over or already released, raises
        // ObjectNotSet.
        if (it == exports_.end()) runtime::Raise(runtime::err::ObjectNotSet);
        auto target = std::dynamic_pointer_cast<Dispatch>(it->second.object);
        if (!target) runtime::Raise(runtime::err::NotSupported);
        DispId id = 0;
        // A leading '#' carries a decimal dispatch id, as Proxy::Invoke writes ids it did not look
        // up by name; other text is a member name the target resolves.
        if (!request.text.empty() && request.text[0] == '#') {
            const char* first = request.text.data() + 1;
            const char* last = request.text.data() + request.text.size();
            // A number beyond a dispatch id names no member; it is never read as 0.
            const auto [end, failure] = std::from_chars(first, last, id);
            // Trailing characters, as in "#12x", or a bare "#" raise as well.
            if (end != last || failure != std::errc()) runtime::Raise(runtime::err::NotSupported);
        } else {
            id = target->IdOfName(request.text);
        }
        // The arguments are built in `hold`, which Serve keeps until the answer is sent;
        // afterwards it also holds the result at index n (the argument count) and the assigned
        // value at n+1, so objects the reply names stay alive.
        std::vector<runtime::Variant>& args = hold;
        for (const auto& arg : request.args) args.push_back(FromWire(arg));
        const runtime::Variant value = FromWire(request.value);
        args.push_back(target->Invoke(id, static_cast<InvokeKind>(request.kind),
                                      std::span(args.data(), request.args.size()), value));
        args.push_back(value);
        reply.value = ToWire(args[request.args.size()]);
        // Every argument goes back, changed or not, so the caller can copy by-reference results.
        for (size_t i = 0; i < request.args.size(); ++i) reply.args.push_back(ToWire(args[i]));
        return reply;
    } catch (const runtime::AutomationError& error) {
        return ErrorMessage(error);
    } catch (const runtime::EndProgram&) {
        throw;
    } catch (const std::exception&) {
        return ErrorMessage(runtime::ErrorFromException(std::current_exception()));
    }
}

bool Channel::ServeOne(int timeout_ms) {
    if (fd_ < 0) return false;
    try {
        // Bytes read earlier may already hold a whole request, so the inbox is tried before
        // polling; each call reads at most once.
        std::optional<wire::Message> message = TakeMessage();
        if (!message) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, timeout_ms) > 0) ReadAvailable();
            message = TakeMessage();
        }
        if (message) {
            Serve(*message);
        } else {
            CheckStall();
        }
    } catch (const runtime::AutomationError&) {
        // An error raised after the connection ended is absorbed and the false return reports the
        // end; EndReason and BadMessage tell why.
        if (fd_ >= 0) throw;  // not the connection's end
    }
    return fd_ >= 0;
}

runtime::ObjectRef Channel::Create(std::string_view prog_id) {
    wire::Message m;
    m.type = wire::Type::Create;
    m.text = std::string(prog_id);
    wire::Message reply = Request(m);
    // An Error reply is raised here with the other end's number, text and source.
    if (reply.type == wire::Type::Error) throw runtime::AutomationError(reply.number, reply.text, reply.source);
    return FromWire(reply.value).ToObject();
}

runtime::Variant Channel::Invoke(uint64_t id, const std::string& member, InvokeKind kind,
                                 std::span<runtime::Variant> args, const runtime::Variant& value) {
    wire::Message m;
    m.type = wire::Type::Invoke;
    m.object_id = id;
    m.text = member;
    m.kind = static_cast<uint8_t>(kind);
    for (const auto& arg : args) m.args.push_back(ToWire(arg));
    m.value = ToWire(value);
    wire::Message reply = Request(m);
    if (reply.type == wire::Type::Error) throw runtime::AutomationError(reply.number, reply.text, reply.source);
    // By-reference arguments come back changed.
    for (size_t i = 0; i < args.size() && i < reply.args.size(); ++i) args[i] = FromWire(reply.args[i]);
    return FromWire(reply.value);
}

void Channel::Release(uint64_t id, uint32_t count) {
    // The proxy entry goes first, so a later reference to this id makes a new proxy whose receipts
    // start at 1 again.
    proxies_.erase(id);
    // After the end there is no one to tell, and Send would only raise.
    if (fd_ < 0) return;
    wire::Message m;
    m.type = wire::Type::Release;
    m.object_id = id;
    m.count = count;
    try {
        Send(m);
    } catch (const runtime::AutomationError&) {
        // The other end is gone, and with it everything it held.
    }
}

wire::Value Channel::ToWire(const runtime::Variant& value) {
    wire::Value out;
    if (!value.IsObject()) {
        out.plain = value;
        return out;
    }
    const runtime::ObjectRef object = value.ToObject();
    if (!object) {
        out.object = wire::ObjectRefOnWire{};
        return out;
    }
    // A proxy of this very channel goes back as the other end's own object, so that end sees its
    // original object instead of a proxy of a proxy.
    if (auto proxy = std::dynamic_pointer_cast<Proxy>(object); proxy && proxy->channel().get() == this) {
        out.object = wire::ObjectRefOnWire{wire::ObjectRefOnWire::Owner::Receiver, proxy->id()};
        return out;
    }
    uint64_t id;
    // One id per object, found by address; the address stays valid because exports_ holds the
    // object. Sending the same object twice uses one id with `sent` at 2.
    if (auto found = export_ids_.find(object.get()); found != export_ids_.end()) {
        id = found->second;
    } else {
        id = next_id_++;
        export_ids_[object.get()] = id;
        exports_[id].object = object;
    }
    ++exports_[id].sent;
    out.object = wire::ObjectRefOnWire{wire::ObjectRefOnWire::Owner::Sender, id};
    return out;
}

runtime::Variant Channel::FromWire(const wire::Value& value) {
    if (!value.object) return value.plain;
    const auto& ref = *value.object;
    switch (ref.owner) {
        case wire::ObjectRefOnWire::Owner::Nothing: return runtime::Variant(runtime::ObjectRef());
        case wire::ObjectRefOnWire::Owner::Receiver: {
            auto it = exports_.find(ref.id);
            // Receiver means an object of this end coming back; an id not exported, or already
            // released, marks the message as bad.
            if (it == exports_.end()) End("a reference to an object this end never handed over", true);
            return runtime::Variant(it->second.object);
        }
        case wire::ObjectRefOnWire::Owner::Sender: {
            // For an unknown id operator[] leaves an empty weak_ptr, which the assignment below
            // fills. A live proxy is reused and counts one more receipt, released with the rest by
            // its destructor.
            if (auto existing = proxies_[ref.id].lock()) {
                existing->Received();
                return runtime::Variant(runtime::ObjectRef(existing));
            }
            // shared_from_this needs the Channel to be owned by a shared_ptr; each proxy keeps its
            // channel alive through it.
            auto proxy = std::make_shared<Proxy>(shared_from_this(), ref.id);
            proxies_[ref.id] = proxy;
            return runtime::Variant(runtime::ObjectRef(proxy));
        }
    }
    return runtime::Variant();
}

// Releases every receipt at once, balancing the `sent` count the other end keeps for this id.
Proxy::~Proxy() { channel_->Release(id_, receipts_); }

DispId Proxy::IdOfName(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        // Names get ids -1000, -1001 and so on, in the order first asked and compared with letter
        // case; "Value" then "Count" give -1000 and -1001.
        if (names_[i] == name) return static_cast<DispId>(-static_cast<int32_t>(i) - 1000);
    }
    names_.emplace_back(name);
    return static_cast<DispId>(-static_cast<int32_t>(names_.size() - 1) - 1000);
}

runtime::Variant Proxy::Invoke(DispId id, InvokeKind kind, std::span<runtime::Variant> args,
                               const runtime::Variant& value) {
    // Names asked here travel as names; any other id travels as "#id" for the server to read.
    const int64_t slot = -static_cast<int64_t>(id) - 1000;
    const std::string member = slot >= 0 && slot < static_cast<int64_t>(names_.size())
                                   ? names_[static_cast<size_t>(slot)]
                                   : "#" + std::to_string(id);
    return channel_->Invoke(id_, member, kind, args, value);
}

}  // namespace automation::remote
