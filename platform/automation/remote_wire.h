#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/variant.h"

// The messages between an automation client and an out-of-process server, on a private socket
// pair. A frame is a 4-byte little-endian length and that many bytes of message. Every field is
// checked when read: a message that is short, too long, of an unknown type or with a value that
// cannot be what it claims is refused as a whole (WireError), and the connection ends.
namespace automation::wire {

inline constexpr uint32_t kMaxMessageBytes = 1u << 20;
inline constexpr uint32_t kMaxArguments = 64;

enum class Type : uint8_t { Create = 1, Invoke = 2, Release = 3, Result = 4, Error = 5 };

// An object inside a message: one of the sender's objects (which the receiver gets as a proxy),
// or one of the receiver's own objects handed back.
struct ObjectRefOnWire {
    enum class Owner : uint8_t { Nothing = 0, Sender = 1, Receiver = 2 };
    Owner owner = Owner::Nothing;
    uint64_t id = 0;
};

// A Variant as it travels: its value, or an object reference in place of the object.
struct Value {
    runtime::Variant plain;           // everything but objects
    std::optional<ObjectRefOnWire> object;
};

struct Message {
    Type type = Type::Result;
    std::string text;          // Create: the ProgID; Invoke: the member; Error: the description
    std::string source;        // Error
    int32_t number = 0;        // Error
    uint64_t object_id = 0;    // Invoke, Release: the receiver's object
    uint32_t count = 0;        // Release: how many receipts of the object end
    uint8_t kind = 0;          // Invoke: Get, Let, Set, Call
    std::vector<Value> args;   // Invoke: the arguments; Result: the by-reference arguments after the call
    Value value;               // Invoke: what Let and Set assign; Result: the result
};

class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Encode(const Message& message);
// Raises WireError for anything that is not a whole, well-formed message.
Message Decode(std::string_view bytes);

// The length in a frame header; WireError for 0 or more than kMaxMessageBytes.
uint32_t FrameLength(const uint8_t (&header)[4]);
std::string Frame(const std::string& message);

}  // namespace automation::wire
