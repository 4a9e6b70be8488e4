/*
 * Finds, registers and starts out-of-process automation servers under the classes-root hive, and
 * runs the server side of their connection. A client turns a ProgID or class id into a program
 * through the keys RegisterServer writes. It starts that program with one end of a new socket pair
 * and gets back the proxy that the Channel creates by class id. The server process hands its end
 * to RunServer, which serves messages until its exports are released, the client goes away or a
 * message is refused.
 */
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/automation/remote.h"
#include "platform/automation/remote_channel.h"
#include "platform/process/process.h"
#include "platform/registry/registry.h"
#include "platform/runtime/errors.h"

namespace automation::remote {

namespace {

constexpr registry::Hive kRoot = registry::Hive::ClassesRoot;

std::string ClassKey(std::string_view class_id) { return "CLSID\\" + std::string(class_id); }

bool IsClassId(std::string_view name) { return !name.empty() && name.front() == '{'; }

}  // namespace

ServerRegistration RegisteredServer(std::string_view name) {
    try {
        // A name beginning with '{' is taken as a class id as it stands; any other name is looked
        // up as a ProgID whose CLSID subkey holds the class id.
        std::string class_id = IsClassId(name) ? std::string(name)
                                               : registry::ReadString(kRoot, std::string(name) + "\\CLSID", "", "");
        // Both values must be present: a ProgID without a class id, or a class without
        // LocalServer32, gives an empty registration.
        if (class_id.empty()) return {};
        std::string program = registry::ReadString(kRoot, ClassKey(class_id) + "\\LocalServer32", "", "");
        if (program.empty()) return {};
        return {program, class_id};
    } catch (const runtime::AutomationError& e) {
        // A name that forms no key path ("", "a\\..\\b") names no registration either.
        if (e.Number == runtime::err::InvalidCall) return {};
        throw;
    }
}

void RegisterServer(std::string_view prog_id, std::string_view class_id, std::string_view program) {
    const std::string prog(prog_id);
    // These five writes are the values RegisteredServer reads back, whether it starts from the
    // ProgID or from the class id.
    registry::WriteValue(kRoot, prog, "", prog);
    registry::WriteValue(kRoot, prog + "\\CLSID", "", class_id);
    registry::WriteValue(kRoot, ClassKey(class_id), "", prog);
    registry::WriteValue(kRoot, ClassKey(class_id) + "\\ProgID", "", prog);
    registry::WriteValue(kRoot, ClassKey(class_id) + "\\LocalServer32", "", program);
}

void UnregisterServer(std::string_view prog_id, std::string_view class_id) {
    const std::string prog(prog_id);
    registry::DeleteKey(kRoot, prog + "\\CLSID");
    registry::DeleteValue(kRoot, prog, "");
    registry::DeleteKey(kRoot, ClassKey(class_id));
}

runtime::ObjectRef CreateServerObject(std::string_view prog_id_or_class_id) {
    const auto [program, class_id] = RegisteredServer(prog_id_or_class_id);
    if (program.empty()) return nullptr;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) {
        runtime::Raise(runtime::err::CannotCreateObject, "No socket pair for the server of " + std::string(prog_id_or_class_id));
    }
    // Only the server gets its end; this end stays out of every other program this one starts.
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    pid_t pid = 0;
    try {
        // The descriptor number of the server's end is passed as the argument after kServerSwitch.
        pid = process::Start(program, {std::string(kServerSwitch), std::to_string(fds[1])});
    } catch (const runtime::AutomationError& error) {
        ::close(fds[0]);
        ::close(fds[1]);
        runtime::Raise(runtime::err::CannotCreateObject, "The server " + program + " cannot be started: " + error.Description);
    }
    ::close(fds[1]);
    // This process has already closed its copy of the server's end, so once the server exits the
    // channel's reads see end of stream instead of waiting on a descriptor still held here.
    auto channel = std::make_shared<Channel>(fds[0], pid);
    // The server creates by class id, which names exactly the registered class.
    return channel->Create(class_id);
}

pid_t ServerProcessOf(const runtime::ObjectRef& object) {
    auto proxy = std::dynamic_pointer_cast<Proxy>(object);
    // Objects that are not proxies, such as those made in this process, give 0.
    return proxy ? proxy->channel()->Peer() : 0;
}

ServerEnd RunServer(int fd, const ServerHooks& hooks) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    auto channel = std::make_shared<Channel>(fd, 0, hooks.stall_limit);
    for (;;) {
        if (!channel->ServeOne(10)) break;
        if (hooks.pump) hooks.pump();
        // The server ends once it has exported something and every export has been released,
        // unless keep_alive asks it to stay; before the first export, a count of zero is not taken
        // as released.
        if (channel->EverExported() && channel->Exported() == 0 && !(hooks.keep_alive && hooks.keep_alive())) {
            return ServerEnd::Released;
        }
    }
    // When serving stops, BadMessage tells a refused message, which is passed to hooks.report,
    // apart from an ordinary close, which counts as the client gone.
    if (channel->BadMessage()) {
        if (hooks.report) hooks.report(channel->EndReason());
        return ServerEnd::BadMessage;
    }
    return ServerEnd::ClientGone;
}

}  // namespace automation::remote
