#include "platform/runtime/variant.h"

#include <cmath>
#include <limits>

#include "platform/runtime/convert.h"
#include "platform/runtime/text_case.h"

namespace runtime {

Variant Variant::Null() {
    return Variant(NullTag{});
}

// Missing is an Error whose code is kParamNotFound; FromError with that same code also counts as
// Missing.
Variant Variant::Missing() {
    return FromError(kParamNotFound);
}

Variant Variant::FromError(int32_t code) {
    return Variant(ErrorCode{code});
}

bool Variant::IsMissing() const {
    const auto* error = std::get_if<ErrorCode>(&value_);
    return error && error->code == kParamNotFound;
}

bool Variant::IsNumberKind() const {
    switch (kind()) {
        case Kind::Boolean:
        case Kind::Integer:
        case Kind::Long:
        case Kind::Single:
        case Kind::Double:
        case Kind::Byte:
        case Kind::Date:
            return true;
        default:
            return false;
    }
}

bool Variant::IsNumeric() const {
    if (kind() == Kind::Date) return false;
    if (IsNumberKind() || IsEmpty()) return true;
    const auto* text = std::get_if<std::string>(&value_);
    if (!text) return false;
    try {
        return ParseNumber(*text).has_value();
    } catch (const AutomationError&) {
        return false;  // beyond the range of a Double, but still written as a number
    }
}

double Variant::ToDouble() const {
    switch (kind()) {
        case Kind::Empty:
            return 0;
        case Kind::Null:
            Raise(err::InvalidUseOfNull);
        case Kind::Boolean:
            // True is -1, so CInt(True) gives -1 and True = -1 holds in operator==.
            return std::get<bool>(value_) ? -1 : 0;
        case Kind::Integer:
            return std::get<int16_t>(value_);
        case Kind::Long:
            return std::get<int32_t>(value_);
        case Kind::Single:
            return std::get<float>(value_);
        case Kind::Double:
            return std::get<double>(value_);
        case Kind::Byte:
            return std::get<uint8_t>(value_);
        case Kind::Date:
            return DateSerial(std::get<DateTime>(value_));
        case Kind::String: {
            // A text that is not wholly a number, such as "12abc" or "", fails ParseNumber and
            // raises 13.
            std::optional<double> number = ParseNumber(std::get<std::string>(value_));
            if (!number) Raise(err::TypeMismatch);
            return *number;
        }
        // Objects and Error values, Missing included, have no number: they leave the switch and
        // raise 13.
        case Kind::Object:
        case Kind::Error:
            break;
    }
    Raise(err::TypeMismatch);
}

bool Variant::ToBool() const {
    if (const auto* text = std::get_if<std::string>(&value_)) {
        if (SameText(*text, "True")) return true;
        if (SameText(*text, "False")) return false;
    }
    if (const auto* flag = std::get_if<bool>(&value_)) return *flag;
    return ToDouble() != 0;
}

int16_t Variant::ToInt16() const {
    // A value already of the target kind is returned without a round trip through Double.
    if (const auto* value = std::get_if<int16_t>(&value_)) return *value;
    return CInt(ToDouble());
}

int32_t Variant::ToInt32() const {
    if (const auto* value = std::get_if<int32_t>(&value_)) return *value;
    return CLng(ToDouble());
}

uint8_t Variant::ToByte() const {
    if (const auto* value = std::get_if<uint8_t>(&value_)) return *value;
    return CByte(ToDouble());
}

float Variant::ToSingle() const {
    if (const auto* value = std::get_if<float>(&value_)) return *value;
    double number = ToDouble();
    // Only a finite value beyond float's largest raises 6, such as 1e39; infinities and NaN are
    // not range-checked here.
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
        Raise(err::Overflow);
    }
    return static_cast<float>(number);
}

std::string Variant::ToString() const {
    switch (kind()) {
        case Kind::Empty:
            return "";
        case Kind::Null:
            Raise(err::InvalidUseOfNull);
        case Kind::Boolean:
            return std::get<bool>(value_) ? "True" : "False";
        case Kind::Integer:
            return std::to_string(std::get<int16_t>(value_));
        case Kind::Long:
            return std::to_string(std::get<int32_t>(value_));
        case Kind::Single:
            return SingleText(std::get<float>(value_));
        case Kind::Double:
            return DoubleText(std::get<double>(value_));
        case Kind::String:
            return std::get<std::string>(value_);
        case Kind::Byte:
            return std::to_string(std::get<uint8_t>(value_));
        case Kind::Date: {
            const DateTime& date = std::get<DateTime>(value_);
            // Only an exact midnight leaves the time out: 07.03.2026 at 00:00:00 prints as
            // "07.03.2026", one second later the time is shown too.
            bool midnight = date.Hour == 0 && date.Minute == 0 && date.Second == 0;
            return Format(date, midnight ? "dd.mm.yyyy" : "dd.mm.yyyy hh:nn:ss");
        }
        case Kind::Object:
        case Kind::Error:
            break;
    }
    Raise(err::TypeMismatch);
}

ObjectRef Variant::ToObject() const {
    if (const auto* object = std::get_if<ObjectRef>(&value_)) return *object;
    Raise(err::ObjectNotSet);
}

bool operator==(const Variant& a, const Variant& b) {
    using Kind = Variant::Kind;
    // Checked first and on either side, so Null and Error values equal nothing, themselves
    // included.
    auto unequal_kinds = [](Kind k) { return k == Kind::Null || k == Kind::Error; };
    if (unequal_kinds(a.kind()) || unequal_kinds(b.kind())) return false;
    if (a.IsObject() || b.IsObject()) {
        // Objects compare by the held pointer; two Nothings are equal as both are null, while an
        // object against any non-object is false.
        return a.IsObject() && b.IsObject() && a.ToObject() == b.ToObject();
    }
    bool a_text = a.kind() == Kind::String, b_text = b.kind() == Kind::String;
    if (a_text || b_text) {
        // A number never equals a String; Empty reads as "" beside one.
        bool comparable = (a_text || a.IsEmpty()) && (b_text || b.IsEmpty());
        // Byte for byte with no case folding, so "a" differs from "A".
        return comparable && a.ToString() == b.ToString();
    }
    return a.ToDouble() == b.ToDouble();
}

}  // namespace runtime
