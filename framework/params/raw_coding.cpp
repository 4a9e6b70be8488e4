// The raw coding of configuration properties: numbers and texts in byte parts of a property or
// of a mirror's buffer.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/params/cConfigProp.h"
#include "framework/params/cParams.h"
#include "framework/params/kept_reads.h"
#include "framework/params/param_utilities.h"
#include "framework/params/raw_format.h"
#include "platform/lns/value_format.h"
#include "platform/runtime/errors.h"

namespace {

// Where a part lies in a run of bytes: from index `first` (0-based), `count` bytes.
struct Part {
    size_t first = 0;
    size_t count = 0;
};

// BytePos 1 or more: bytes BytePos .. BytePos + ByteLength - 1; otherwise the whole of
// `whole_length` bytes. A part that the bytes do not hold is refused with 9.
Part SelectPart(int16_t BytePos, uint8_t ByteLength, int32_t whole_length, size_t available,
                const std::string& what) {
    Part part;
    if (BytePos >= 1) {
        part.first = static_cast<size_t>(BytePos - 1);
        part.count = ByteLength;
    } else {
        part.count = static_cast<size_t>(whole_length < 0 ? 0 : whole_length);
    }
    if (part.count == 0 || part.first + part.count > available) {
        runtime::RaiseAbout(runtime::err::SubscriptOutOfRange,
                            "bytes " + std::to_string(part.first + 1) + " to " +
                                std::to_string(part.first + part.count) + " of " + what +
                                ", which holds " + std::to_string(available));
    }
    return part;
}

// The bytes the number takes: the whole part, or its first UsedBytes bytes.
size_t NumberWidth(const Part& part, uint8_t UsedBytes) {
    return UsedBytes == 0 || UsedBytes >= part.count ? part.count : UsedBytes;
}

int16_t ByteCount(size_t width) {
    if (width > 4) {
        runtime::RaiseAbout(runtime::err::Overflow,
                            "a number of " + std::to_string(width) + " bytes");
    }
    return static_cast<int16_t>(width);
}

int32_t NumberOf(const std::vector<uint8_t>& bytes, const Part& part, bool Signed,
                 uint8_t UsedBytes) {
    const size_t width = NumberWidth(part, UsedBytes);
    const int16_t n = ByteCount(width);
    std::vector<uint8_t> number_bytes(bytes.begin() + static_cast<std::ptrdiff_t>(part.first),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(part.first + width));
    int64_t value = param_utilities::Tokenizer().RawBytesToNumber(lns::FormatRaw(number_bytes), n);
    const int64_t span = int64_t{1} << (8 * n);
    if (Signed && value >= span / 2) value -= span;
    if (value > std::numeric_limits<int32_t>::max()) {
        runtime::RaiseAbout(runtime::err::Overflow,
                            std::to_string(value) + " read into a 32-bit value");
    }
    return static_cast<int32_t>(value);
}

// The bytes of the number for the part; 6 when it does not fit, before anything is stored.
std::vector<uint8_t> BytesOf(int32_t Number, const Part& part, bool Signed, uint8_t UsedBytes) {
    const int16_t n = ByteCount(NumberWidth(part, UsedBytes));
    return lns::ParseRaw(param_utilities::Tokenizer().FormatRawBytes(Number, n, Signed));
}

void Store(std::vector<uint8_t>& bytes, const Part& part, const std::vector<uint8_t>& values) {
    for (size_t k = 0; k < values.size(); ++k) bytes[part.first + k] = values[k];
}

// The character codes of a text for a part: cut to it, or filled up with 0.
std::vector<uint8_t> TextBytes(const std::string& text, const Part& part) {
    return lns::ParseRaw(param_utilities::Tokenizer().TextToRawBytes(
        text, static_cast<int16_t>(part.count), 0));
}

std::string PropertyWhat(const lns::ConfigProperty& property) {
    return "the property " + property.Name();
}

// A mirror's buffer as the raw coding sees it: read through ByteValue (which loads it on the
// first read), written through the ByteValue setter.
std::vector<uint8_t> MirrorBytes(cConfigProp& mirror, const Part& part) {
    std::vector<uint8_t> bytes(part.first + part.count, 0);
    for (size_t k = part.first; k < part.first + part.count; ++k) {
        bytes[k] = mirror.ByteValue(static_cast<int16_t>(k + 1));
    }
    return bytes;
}

Part MirrorPart(cConfigProp& mirror, int16_t BytePos, uint8_t ByteLength) {
    const int16_t length = mirror.ByteLength();
    return SelectPart(BytePos, ByteLength, length, static_cast<size_t>(length < 0 ? 0 : length),
                      "the mirror " + mirror.Name());
}

void StoreInMirror(cConfigProp& mirror, const Part& part, const std::vector<uint8_t>& values) {
    for (size_t k = 0; k < values.size(); ++k) {
        mirror.SetByteValue(static_cast<int16_t>(part.first + k + 1), values[k]);
    }
}

// The property's new bytes to the device; the operation's kept reads hold them once it took them.
void WriteWhole(lns::ConfigProperty& property, std::vector<uint8_t> bytes, KeptReads* kept) {
    {
        RawFormat raw(property);
        property.SetValue(lns::FormatRaw(bytes));
    }
    if (kept) kept->Replace(property, std::move(bytes));
}

}  // namespace

void cParams::ReadCpNumber(lns::ConfigProperty& ConfigProperty, int32_t& Number, bool Signed,
                           int16_t BytePos, uint8_t ByteLength, uint8_t UsedBytes) const {
    const auto bytes = PropertyBytes(ConfigProperty, kept_);
    const Part part = SelectPart(BytePos, ByteLength, ConfigProperty.ElementLength(), bytes.size(),
                                 PropertyWhat(ConfigProperty));
    Number = NumberOf(bytes, part, Signed, UsedBytes);
}

// The bytes outside the part keep what the property holds at this moment.
void cParams::WriteCpNumber(lns::ConfigProperty& ConfigProperty, int32_t Number, bool Signed,
                            int16_t BytePos, uint8_t ByteLength, uint8_t UsedBytes) const {
    auto bytes = PropertyBytes(ConfigProperty, kept_);
    const Part part = SelectPart(BytePos, ByteLength, ConfigProperty.ElementLength(), bytes.size(),
                                 PropertyWhat(ConfigProperty));
    Store(bytes, part, BytesOf(Number, part, Signed, UsedBytes));
    WriteWhole(ConfigProperty, std::move(bytes), kept_);
}

void cParams::CheckNumberFits(int64_t Number, int16_t Bytes, bool Signed) {
    param_utilities::Tokenizer().FormatRawBytes(Number, Bytes, Signed);
}

void cParams::ReadExtCpNumber(cConfigProp& ConfigProp, int32_t& Number, bool Signed,
                              int16_t BytePos, uint8_t ByteLength, uint8_t UsedBytes) const {
    const Part part = MirrorPart(ConfigProp, BytePos, ByteLength);
    Number = NumberOf(MirrorBytes(ConfigProp, part), part, Signed, UsedBytes);
}

void cParams::WriteExtCpNumber(cConfigProp& ConfigProp, int32_t Number, bool Signed,
                               int16_t BytePos, uint8_t ByteLength, uint8_t UsedBytes) const {
    const Part part = MirrorPart(ConfigProp, BytePos, ByteLength);
    StoreInMirror(ConfigProp, part, BytesOf(Number, part, Signed, UsedBytes));
}

void cParams::ReadCpText(lns::ConfigProperty& ConfigProperty, std::string& Text, int16_t BytePos,
                         uint8_t ByteLength) const {
    const auto bytes = PropertyBytes(ConfigProperty, kept_);
    const Part part = SelectPart(BytePos, ByteLength, ConfigProperty.ElementLength(), bytes.size(),
                                 PropertyWhat(ConfigProperty));
    const std::vector<uint8_t> text_bytes(bytes.begin() + static_cast<std::ptrdiff_t>(part.first),
                                          bytes.begin() + static_cast<std::ptrdiff_t>(part.first + part.count));
    Text = param_utilities::Tokenizer().RawBytesToText(lns::FormatRaw(text_bytes));
}

void cParams::WriteCpText(lns::ConfigProperty& ConfigProperty, const std::string& Text,
                          int16_t BytePos, uint8_t ByteLength) const {
    auto bytes = PropertyBytes(ConfigProperty, kept_);
    const Part part = SelectPart(BytePos, ByteLength, ConfigProperty.ElementLength(), bytes.size(),
                                 PropertyWhat(ConfigProperty));
    Store(bytes, part, TextBytes(Text, part));
    WriteWhole(ConfigProperty, std::move(bytes), kept_);
}

void cParams::ReadExtCpText(cConfigProp& ConfigProp, std::string& Text, int16_t BytePos,
                            uint8_t ByteLength) const {
    const Part part = MirrorPart(ConfigProp, BytePos, ByteLength);
    const auto bytes = MirrorBytes(ConfigProp, part);
    const std::vector<uint8_t> text_bytes(bytes.begin() + static_cast<std::ptrdiff_t>(part.first),
                                          bytes.end());
    Text = param_utilities::Tokenizer().RawBytesToText(lns::FormatRaw(text_bytes));
}

void cParams::WriteExtCpText(cConfigProp& ConfigProp, const std::string& Text, int16_t BytePos,
                             uint8_t ByteLength) const {
    const Part part = MirrorPart(ConfigProp, BytePos, ByteLength);
    StoreInMirror(ConfigProp, part, TextBytes(Text, part));
}
