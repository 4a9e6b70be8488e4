/*
 * Keeps the decimal separator in one process-wide atomic, read and written without a lock and
 * starting as '.'.
 */
#include <atomic>

#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace runtime {

namespace {

std::atomic<char>& SeparatorSlot() {
    static std::atomic<char> slot{'.'};
    return slot;
}

bool CanSeparate(char c) {
    auto u = static_cast<unsigned char>(c);
    bool printable = u > 0x20 && u < 0x7F;
    bool digit = c >= '0' && c <= '9';
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // Only printable ASCII from '!' to '~' that is no digit, letter, '+', '-' or '&' passes: ','
    // is accepted, ' ' is refused.
    return printable && !digit && !letter && c != '+' && c != '-' && c != '&';
}

}  // namespace

char DecimalSeparator() {
    return SeparatorSlot().load();
}

void SetDecimalSeparator(char separator) {
    if (!CanSeparate(separator)) Raise(err::InvalidCall);
    SeparatorSlot().store(separator);
}

}  // namespace runtime
