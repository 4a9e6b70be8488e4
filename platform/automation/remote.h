#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/object.h"

// Out-of-process automation servers. A program registers its class with "/regserver" (ProgID,
// class id and program path under HKEY_CLASSES_ROOT). A client that creates the ProgID (through
// CreateObject, which falls back to this when the class is not in the process's own table)
// starts the program by argument vector with one end of a private socket pair, and every get,
// let, set and call of the object passes over it, with errors and objects handed over by
// reference in both directions. Nothing listens: only the process that started the server can
// reach it. The server ends when the client has released every object it holds or goes away.
namespace automation::remote {

// The argument a server program is started with, followed by the number of its socket.
inline constexpr std::string_view kServerSwitch = "/automation";

// Writes the class's entries under HKEY_CLASSES_ROOT; the program is started as `program`.
void RegisterServer(std::string_view prog_id, std::string_view class_id, std::string_view program);
// Removes them again (the ProgID's own key stays, emptied: first-level keys are never deleted).
void UnregisterServer(std::string_view prog_id, std::string_view class_id);

// The program and class id registered for a ProgID or class id; both empty when the name names no
// server registration (also a name that forms no registry key).
struct ServerRegistration {
    std::string Program;
    std::string ClassId;
};
ServerRegistration RegisteredServer(std::string_view prog_id_or_class_id);

// A new object of a class registered as an out-of-process server, or nullptr when the ProgID or
// class id names no such registration. Raises 429 when the server cannot be started or does not
// create the object.
runtime::ObjectRef CreateServerObject(std::string_view prog_id_or_class_id);

// The process id of the server behind a remote object (0 for an object of this process).
pid_t ServerProcessOf(const runtime::ObjectRef& object);

// How long the rest of a message may keep an end waiting once its first bytes came.
inline constexpr std::chrono::milliseconds kStallLimit{5000};

// Why a server's connection ended.
enum class ServerEnd { Released, ClientGone, BadMessage };

struct ServerHooks {
    // Runs between messages (the program's event loop), at least every few milliseconds.
    std::function<void()> pump;
    // While true the server keeps running after its objects were released (a window is open).
    std::function<bool()> keep_alive;
    // Receives the text of a connection that ended because of a bad message.
    std::function<void(const std::string&)> report;
    // A client that stops in the middle of a message is cut off after this time.
    std::chrono::milliseconds stall_limit = kStallLimit;
};

// Serves the client on `fd` until the connection ends; creates objects only from the process's
// own class table.
ServerEnd RunServer(int fd, const ServerHooks& hooks);

}  // namespace automation::remote
