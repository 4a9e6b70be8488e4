/*
 * Mirrors one configuration property as a zero-filled byte buffer numbered from 1, sized element
 * length times dimension. The sizes and the buffer are set up once, from the first property
 * fetched. ReadBuffer takes the property's bytes, using the registry's kept reads when there is a
 * registry, and formats each element as tab-separated decimal text. ParseElementText then writes
 * that text into the element's slice of the buffer. WriteBuffer turns each slice back into text
 * and sets it on the property.
 */
#include "framework/params/cConfigProp.h"

#include <exception>
#include <limits>
#include <span>

#include "framework/params/cParams.h"
#include "framework/params/kept_reads.h"
#include "framework/params/raw_format.h"
#include "platform/lns/errors.h"
#include "platform/lns/value_format.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_split.h"

namespace {

// Raises overflow for a negative size or one above 32767, so the cast below never wraps; 40000
// raises.
int16_t SizeOf(int32_t size, const char* what) {
    if (size < 0 || size > std::numeric_limits<int16_t>::max()) {
        runtime::RaiseAbout(runtime::err::Overflow, what);
    }
    return static_cast<int16_t>(size);
}

}  // namespace

std::shared_ptr<cParams> cConfigProp::Parent() const {
    auto parent = parent_.lock();
    if (!parent) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the mirror's registry");
    return parent;
}

void cConfigProp::ReadSizes() {
    // A non-zero element length marks the sizes as read; a property reporting element length 0 is
    // asked again on every call.
    if (element_length_ != 0) return;
    const int16_t element = SizeOf(config_property_->ElementLength(), "element length");
    const int16_t dimension = SizeOf(config_property_->Dimension(), "dimension");
    // The product is taken in 32 bits, so element 200 by dimension 200 (40000) raises instead of
    // wrapping, which keeps the cast in ByteLength exact.
    if (element * int32_t{dimension} > std::numeric_limits<int16_t>::max()) {
        runtime::RaiseAbout(runtime::err::Overflow, "byte length of " + name_);
    }
    element_length_ = element;
    dimension_ = dimension;
}

int16_t cConfigProp::Dimension() {
    if (!CpFetched()) return -1;
    ReadSizes();
    return dimension_;
}

int16_t cConfigProp::ElementByteLength() {
    if (!CpFetched()) return -1;
    ReadSizes();
    return element_length_;
}

int16_t cConfigProp::ByteLength() {
    if (!CpFetched()) return -1;
    ReadSizes();
    return static_cast<int16_t>(element_length_ * dimension_);
}

void cConfigProp::AllocateBuffer() {
    if (allocated_) return;
    // Every caller reaches this only with a property set, so ByteLength is not -1 here; allocated_
    // keeps the first size for the mirror's life.
    buffer_.assign(static_cast<size_t>(ByteLength()), 0);
    allocated_ = true;
}

uint8_t cConfigProp::ByteValue(int16_t Index) {
    if (!loaded_) {
        // Set before the read so that a failed read is not retried on each later get.
        loaded_ = true;  // loaded once whatever the read achieves
        ReadFromLns(false);
    }
    // When the read found no property, allocated_ stays false and every get raises; index 1 is
    // buffer_[0].
    if (!allocated_ || Index < 1 || Index > static_cast<int32_t>(buffer_.size())) {
        runtime::RaiseAbout(runtime::err::SubscriptOutOfRange,
                            "byte " + std::to_string(Index) + " of " + name_);
    }
    return buffer_[static_cast<size_t>(Index - 1)];
}

void cConfigProp::SetByteValue(int16_t Index, uint8_t Value) {
    if (!allocated_ || Index < 1 || Index > static_cast<int32_t>(buffer_.size())) {
        runtime::RaiseAbout(runtime::err::SubscriptOutOfRange,
                            "byte " + std::to_string(Index) + " of " + name_);
    }
    buffer_[static_cast<size_t>(Index - 1)] = Value;
}

void cConfigProp::ReadFromLns(bool FetchCpIfRequired) {
    // With FetchCpIfRequired, a fetch that finds nothing ends the read without raising.
    if (FetchCpIfRequired && !FetchCp(false)) return;
    if (!CpFetched()) return;
    AllocateBuffer();
    // A buffer read here counts as loaded, so that the first byte read does not fetch it again
    // over bytes stored since.
    loaded_ = true;
    ReadBuffer();
}

void cConfigProp::WriteToLns() {
    if (!CpFetched()) return;
    AllocateBuffer();
    WriteBuffer();
}

// The whole property is read once, however many elements it has; each element is then parsed
// from its part of the bytes as the device would give it.
void cConfigProp::ReadBuffer() {
    const int32_t element = ElementByteLength();
    const int32_t dimension = Dimension();
    if (dimension < 1) return;
    const auto registry = parent_.lock();
    const auto bytes = PropertyBytes(*config_property_, registry ? registry->Kept() : nullptr);
    if (dimension == 1) {
        // A single element is parsed from all the bytes; ParseElementText refuses more tokens than
        // the element holds.
        ParseElementText(lns::FormatRaw(bytes), 1, element);
        return;
    }
    const auto length = static_cast<size_t>(element);
    for (int32_t i = 1; i <= dimension; ++i) {
        // With element 4 and i = 3, bytes 8 to 11 of the value fill buffer bytes 9 to 12.
        const size_t from = static_cast<size_t>(i - 1) * length;
        if (from + length > bytes.size()) {
            runtime::Raise(lns::err::BadValue, "The stored value of " + name_ + " is too short");
        }
        ParseElementText(lns::FormatRaw(std::span<const uint8_t>(bytes).subspan(from, length)),
                         (i - 1) * element + 1, element);
    }
}

void cConfigProp::WriteBuffer() {
    // What the operation read of the property is not what the device holds after this write.
    if (const auto registry = parent_.lock(); registry && registry->Kept()) {
        registry->Kept()->Forget(*config_property_);
    }
    RawFormat raw(*config_property_);
    const int32_t element = ElementByteLength();
    const int32_t dimension = Dimension();
    if (dimension == 1) {
        config_property_->SetValue(ElementText(1, element));
        return;
    }
    // Only automation errors are held back; any other exception leaves at once and the later
    // elements are not written.
    std::exception_ptr first_failure;
    for (int32_t i = 1; i <= dimension; ++i) {
        try {
            config_property_->SetElementValue(i - 1, ElementText((i - 1) * element + 1, element));
        } catch (const runtime::AutomationError&) {
            if (!first_failure) first_failure = std::current_exception();
        }
    }
    if (first_failure) std::rethrow_exception(first_failure);
}

// Tokens of decimal digits 0 to 255 between single tabs; a tab at the very end adds no token.
// Anything else, or more tokens than the element holds, is the server's bad-value error.
void cConfigProp::ParseElementText(const std::string& text, int32_t first_byte, int32_t count) {
    std::string_view body = text;
    // Only one trailing tab is dropped.
    if (!body.empty() && body.back() == '\t') body.remove_suffix(1);
    auto refuse = [&](const std::string& why) {
        runtime::Raise(lns::err::BadValue,
                       "The value of " + name_ + " is no byte text (" + why + ")");
    };
    if (body.empty()) refuse("empty");
    const auto tokens = runtime::SplitText(body, "\t");
    // Fewer tokens than count leave the remaining bytes as they were: count 4 with "7\t8" sets
    // only first_byte and the one after.
    if (static_cast<int32_t>(tokens.size()) > count) refuse("too many bytes");
    int32_t at = first_byte;
    for (std::string_view token : tokens) {
        // Capping at three digits keeps value below 1000; "007" is taken as 7, and "256" passes
        // the digit check but is refused below.
        if (token.empty() || token.size() > 3) refuse("\"" + std::string(token) + "\"");
        int value = 0;
        for (char c : token) {
            if (c < '0' || c > '9') refuse("\"" + std::string(token) + "\"");
            value = value * 10 + (c - '0');
        }
        if (value > 255) refuse(std::string(token) + " is above 255");
        buffer_[static_cast<size_t>(at - 1)] = static_cast<uint8_t>(value);
        ++at;
    }
}

std::string cConfigProp::ElementText(int32_t first_byte, int32_t count) const {
    std::string text;
    for (int32_t k = 0; k < count; ++k) {
        if (k > 0) text += '\t';
        // Bytes 1, 0, 255 give "1\t0\t255".
        text += std::to_string(buffer_[static_cast<size_t>(first_byte - 1 + k)]);
    }
    return text;
}

bool cConfigProp::FetchCp(bool ForceFetch) {
    // An unavailable mirror answers false without fetching; a fetched one answers true unless
    // ForceFetch is set.
    if (!available_ || (CpFetched() && !ForceFetch)) return available_;
    PropertyRef found;
    if (!Parent()->FetchCpOf(cp_ini_name_, SuperiorLnsObject, found)) return false;
    config_property_ = std::move(found);
    // A forced fetch keeps the buffer and sizes of the first property, since both are set only
    // once.
    AllocateBuffer();
    return true;
}
