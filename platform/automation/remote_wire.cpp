/*
 * Turns Message values into bytes and back, and wraps them in length-prefixed frames. Writer
 * appends fixed-width little-endian integers and length-prefixed text to a string. Reader walks a
 * string_view with a position and raises WireError as soon as a read would pass its end. Encode
 * and Decode write and read each message type's fields in the same order. Decode also checks every
 * tag, range and count, and requires that no bytes be left over.
 */
#include "platform/automation/remote_wire.h"

#include <bit>
#include <cstring>

namespace automation::wire {

namespace {

using Kind = runtime::Variant::Kind;

class Writer {
public:
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    // Least significant byte first: 0x01020304 goes out as 04 03 02 01.
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F64(double v) { U64(std::bit_cast<uint64_t>(v)); }
    // Text carries its byte count before the bytes and has no terminator, so it may hold any byte,
    // including zero.
    void Text(std::string_view v) {
        U32(static_cast<uint32_t>(v.size()));
        out_.append(v);
    }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    uint8_t U8() {
        Need(1);
        return static_cast<uint8_t>(in_[pos_++]);
    }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
        return v;
    }
    uint64_t U64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(U8()) << (8 * i);
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    double F64() { return std::bit_cast<double>(U64()); }
    std::string Text() {
        const uint32_t size = U32();
        // Need runs before substr, so a forged size larger than what is left raises an error
        // instead of reading past the message.
        Need(size);
        std::string v(in_.substr(pos_, size));
        pos_ += size;
        return v;
    }
    void End() const {
        if (pos_ != in_.size()) throw WireError("bytes after the end of the message");
    }

private:
    // pos_ never exceeds in_.size(), because it only advances after Need has passed, so this
    // subtraction cannot wrap.
    void Need(size_t n) const {
        if (in_.size() - pos_ < n) throw WireError("the message ends early");
    }
    std::string_view in_;
    size_t pos_ = 0;
};

void WriteValue(Writer& w, const Value& value) {
    // An object reference replaces the plain value entirely: the tag is Object, followed by the
    // owner and the id.
    if (value.object) {
        w.U8(static_cast<uint8_t>(Kind::Object));
        w.U8(static_cast<uint8_t>(value.object->owner));
        w.U64(value.object->id);
        return;
    }
    const runtime::Variant& v = value.plain;
    w.U8(static_cast<uint8_t>(v.kind()));
    switch (v.kind()) {
        case Kind::Empty:
        case Kind::Null: break;
        case Kind::Boolean: w.U8(v.ToBool() ? 1 : 0); break;
        // Integer and Long share the four-byte form; ReadValue tells them apart by the tag and
        // holds Integer to the 16-bit range.
        case Kind::Integer:
        case Kind::Long: w.I32(v.ToInt32()); break;
        case Kind::Byte: w.U8(v.ToByte()); break;
        case Kind::Single:
        case Kind::Double:
        case Kind::Date: w.F64(v.ToDouble()); break;
        case Kind::String: w.Text(v.ToString()); break;
        // Only whether the error is the missing-argument marker travels; any other error is sent
        // as 0.
        case Kind::Error: w.I32(v.IsMissing() ? runtime::Variant::kParamNotFound : 0); break;
        case Kind::Object: w.U8(0); w.U64(0); break;  // an object not given as a reference: Nothing
    }
}

Value ReadValue(Reader& r) {
    Value value;
    const uint8_t tag = r.U8();
    switch (static_cast<Kind>(tag)) {
        case Kind::Empty: break;
        case Kind::Null: value.plain = runtime::Variant::Null(); break;
        case Kind::Boolean: {
            // Only 0 and 1 are accepted, so each Boolean has exactly one encoding.
            const uint8_t b = r.U8();
            if (b > 1) throw WireError("a Boolean that is neither True nor False");
            value.plain = runtime::Variant(b == 1);
            break;
        }
        case Kind::Integer: {
            const int32_t n = r.I32();
            if (n < INT16_MIN || n > INT16_MAX) throw WireError("an Integer out of range");
            value.plain = runtime::Variant(static_cast<int16_t>(n));
            break;
        }
        case Kind::Long: value.plain = runtime::Variant(r.I32()); break;
        case Kind::Byte: value.plain = runtime::Variant(r.U8()); break;
        // A Single travels as a double and is narrowed back to float here.
        case Kind::Single: value.plain = runtime::Variant(static_cast<float>(r.F64())); break;
        case Kind::Double: value.plain = runtime::Variant(r.F64()); break;
        case Kind::Date: value.plain = runtime::Variant(r.F64()); break;
        case Kind::String: value.plain = runtime::Variant(r.Text()); break;
        case Kind::Error: value.plain = runtime::Variant::FromError(r.I32()); break;
        case Kind::Object: {
            const uint8_t owner = r.U8();
            // Values above 2 name no Owner member, so they are refused before the cast.
            if (owner > 2) throw WireError("an object of no known owner");
            ObjectRefOnWire ref{static_cast<ObjectRefOnWire::Owner>(owner), r.U64()};
            value.object = ref;
            break;
        }
        default: throw WireError("a value of unknown kind " + std::to_string(tag));
    }
    return value;
}

void WriteValues(Writer& w, const std::vector<Value>& values) {
    w.U32(static_cast<uint32_t>(values.size()));
    for (const auto& v : values) WriteValue(w, v);
}

std::vector<Value> ReadValues(Reader& r) {
    const uint32_t count = r.U32();
    // The count is checked before reserve, so a forged count cannot make the reader allocate room
    // for more than kMaxArguments values.
    if (count > kMaxArguments) throw WireError("too many arguments");
    std::vector<Value> values;
    values.reserve(count);
    for (uint32_t i = 0; i < count; ++i) values.push_back(ReadValue(r));
    return values;
}

}  // namespace

std::string Encode(const Message& m) {
    Writer w;
    // The type byte always comes first, so every encoded message has at least one byte.
    w.U8(static_cast<uint8_t>(m.type));
    // The field order here must match Decode exactly: Invoke sends the arguments before the
    // assigned value, and Result sends the return value before the by-reference arguments.
    switch (m.type) {
        case Type::Create: w.Text(m.text); break;
        case Type::Invoke:
            w.U64(m.object_id);
            w.Text(m.text);
            w.U8(m.kind);
            WriteValues(w, m.args);
            WriteValue(w, m.value);
            break;
        case Type::Release:
            w.U64(m.object_id);
            w.U32(m.count);
            break;
        case Type::Result:
            WriteValue(w, m.value);
            WriteValues(w, m.args);
            break;
        case Type::Error:
            w.I32(m.number);
            w.Text(m.source);
            w.Text(m.text);
            break;
    }
    return w.Take();
}

Message Decode(std::string_view bytes) {
    if (bytes.size() > kMaxMessageBytes) throw WireError("the message is too long");
    Reader r(bytes);
    Message m;
    const uint8_t type = r.U8();
    // The type is stored case by case rather than cast, so an unknown type byte never lands in
    // m.type.
    switch (static_cast<Type>(type)) {
        case Type::Create:
            m.type = Type::Create;
            m.text = r.Text();
            break;
        case Type::Invoke:
            m.type = Type::Invoke;
            m.object_id = r.U64();
            m.text = r.Text();
            m.kind = r.U8();
            // Kinds 0 to 3 are accepted; anything higher is refused.
            if (m.kind > 3) throw WireError("an unknown kind of call");
            m.args = ReadValues(r);
            m.value = ReadValue(r);
            break;
        case Type::Release:
            m.type = Type::Release;
            m.object_id = r.U64();
            m.count = r.U32();
            break;
        case Type::Result:
            m.type = Type::Result;
            m.value = ReadValue(r);
            m.args = ReadValues(r);
            break;
        case Type::Error:
            m.type = Type::Error;
            m.number = r.I32();
            m.source = r.Text();
            m.text = r.Text();
            break;
        default: throw WireError("a message of unknown type " + std::to_string(type));
    }
    // After every field has been read, End refuses any bytes left over, so a message is accepted
    // only when its length matches its content exactly.
    r.End();
    return m;
}

uint32_t FrameLength(const uint8_t (&header)[4]) {
    const uint32_t length = static_cast<uint32_t>(header[0]) | static_cast<uint32_t>(header[1]) << 8 |
                            static_cast<uint32_t>(header[2]) << 16 | static_cast<uint32_t>(header[3]) << 24;
    // Zero is refused because Encode never produces an empty message.
    if (length == 0 || length > kMaxMessageBytes) throw WireError("a frame of " + std::to_string(length) + " bytes");
    return length;
}

std::string Frame(const std::string& message) {
    std::string frame(4, '\0');
    const auto length = static_cast<uint32_t>(message.size());
    // A 300-byte message (0x12C) gets the header 2C 01 00 00, which FrameLength reads back as 300.
    for (int i = 0; i < 4; ++i) frame[static_cast<size_t>(i)] = static_cast<char>(length >> (8 * i));
    return frame + message;
}

}  // namespace automation::wire
