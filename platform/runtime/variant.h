#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/runtime/clock.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/object.h"

namespace runtime {

// A value of any automation type. Conversions follow the automation's rules: numbers round
// halves to the even neighbour, a result outside the target type raises 6, a String that is not
// a number raises 13, Null raises 94, and Empty reads as 0, "" or False.
class Variant {
public:
    enum class Kind {
        Empty,
        Null,
        Boolean,
        Integer,
        Long,
        Single,
        Double,
        String,
        Byte,
        Date,
        Object,
        Error
    };

    // The error code an omitted optional argument carries.
    static constexpr int32_t kParamNotFound = static_cast<int32_t>(0x80020004u);

    Variant() = default;
    Variant(bool value) : value_(value) {}
    Variant(int16_t value) : value_(value) {}
    Variant(int32_t value) : value_(value) {}
    Variant(uint8_t value) : value_(value) {}
    Variant(float value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(std::string_view value) : value_(std::string(value)) {}
    Variant(const char* value) : value_(std::string(value ? value : "")) {}
    Variant(const DateTime& value) : value_(value) {}
    Variant(ObjectRef value) : value_(std::move(value)) {}
    // Nothing: an Object variant without an object.
    Variant(std::nullptr_t) : value_(ObjectRef()) {}
    template <class T>
        requires std::is_base_of_v<runtime::Object, T>
    Variant(std::shared_ptr<T> value) : value_(ObjectRef(std::move(value))) {}

    static Variant Null();
    // An omitted optional argument.
    static Variant Missing();
    // An Error value with a code of its own.
    static Variant FromError(int32_t code);

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool IsEmpty() const { return kind() == Kind::Empty; }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsObject() const { return kind() == Kind::Object; }
    bool IsMissing() const;
    // Boolean, Integer, Long, Single, Double, Byte, or a String that reads as a number.
    bool IsNumeric() const;

    bool ToBool() const;
    int16_t ToInt16() const;
    int32_t ToInt32() const;
    uint8_t ToByte() const;
    float ToSingle() const;
    double ToDouble() const;
    std::string ToString() const;
    // The object held (null for Nothing); 91 for any other kind.
    ObjectRef ToObject() const;

    // The automation's "=" between Variants: numbers of any kind (Boolean and Date included) by
    // value, Strings exactly, Empty as 0 or "", objects by identity. A number never equals a
    // String, and Null and Error values equal nothing.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    struct ErrorCode {
        int32_t code = 0;
    };

    explicit Variant(NullTag tag) : value_(tag) {}
    explicit Variant(ErrorCode code) : value_(code) {}

    bool IsNumberKind() const;

    // In the order of Kind.
    std::variant<std::monostate, NullTag, bool, int16_t, int32_t, float, double, std::string,
                 uint8_t, DateTime, ObjectRef, ErrorCode>
        value_;
};

// The object in a Variant as the class the caller expects: null for Nothing, 91 when the
// Variant holds no object, 13 when the object is of another class.
template <class T>
std::shared_ptr<T> ObjectAs(const Variant& value) {
    ObjectRef object = value.ToObject();
    if (!object) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed) Raise(err::TypeMismatch);
    return typed;
}

}  // namespace runtime
