#include <initializer_list>
#include <string>
#include <string_view>

#include "libs/kbdutl/VQ_KbdUtl.h"
#include "platform/forms/utf8.h"
#include "platform/runtime/text_case.h"

namespace {

constexpr int16_t kControlOnly = 2;
constexpr int32_t kBackspace = 8;
constexpr int32_t kSpace = 32;
constexpr int32_t kComma = 44;
constexpr int32_t kMinus = 45;
constexpr int32_t kSlash = 47;

bool InRange(int32_t code, int32_t from, int32_t to) {
    return code >= from && code <= to;
}

bool IsDigit(int32_t code) {
    return InRange(code, '0', '9');
}

bool OneOf(int32_t code, std::initializer_list<int32_t> codes) {
    for (int32_t c : codes) {
        if (c == code) return true;
    }
    return false;
}

int32_t KeepIf(bool keep, int32_t code) {
    return keep ? code : int32_t{0};
}

// The keys every number filter accepts besides its own: digits, backspace and "/".
bool IsNumberKey(int32_t code) {
    return IsDigit(code) || OneOf(code, {kBackspace, kSlash});
}

// The code of the case-changed character. Only the 8-bit codes
// have a case in the code page the filters know; every other code stays as it is.
int32_t ChangeCase(int32_t code, std::string (*change)(std::string_view)) {
    if (code < 0 || code > 255) return code;
    std::u32string changed = forms::utf8::Decode(change(forms::utf8::Encode(char32_t(code))));
    return changed.size() == 1 ? static_cast<int32_t>(changed[0]) : code;
}

}  // namespace

int32_t VQ_KbdUtl::VqNumberInput(int32_t KeyAscii, int16_t Shift) const {
    if (Shift == kControlOnly) return KeyAscii;
    return KeepIf(IsNumberKey(KeyAscii), KeyAscii);
}

int32_t VQ_KbdUtl::VqNumberInputNeg(int32_t KeyAscii, int16_t Shift) const {
    if (Shift == kControlOnly) return KeyAscii;
    return KeepIf(IsNumberKey(KeyAscii) || KeyAscii == kMinus, KeyAscii);
}

// The comma is the only decimal separator the number boxes take, whatever the user's settings.
int32_t VQ_KbdUtl::VqNumberInputFloat(int32_t KeyAscii) const {
    return KeepIf(IsNumberKey(KeyAscii) || KeyAscii == kComma, KeyAscii);
}

int32_t VQ_KbdUtl::VqNumberInputFloatNeg(int32_t KeyAscii) const {
    return KeepIf(IsNumberKey(KeyAscii) || OneOf(KeyAscii, {kComma, kMinus}), KeyAscii);
}

int32_t VQ_KbdUtl::VqNumberInputRange(int32_t KeyAscii, const int32_t& FromAscii,
                                      const int32_t& ToAscii) const {
    bool keep = InRange(KeyAscii, FromAscii, ToAscii) || OneOf(KeyAscii, {kBackspace, kSlash});
    return KeepIf(keep, KeyAscii);
}

int32_t VQ_KbdUtl::VqHexInput(int32_t KeyAscii, int16_t Shift) const {
    int32_t code = VqUpperCase(KeyAscii, Shift);
    if (Shift == kControlOnly) return code;
    return KeepIf(IsNumberKey(code) || InRange(code, 'A', 'F'), code);
}

int32_t VQ_KbdUtl::VqZipCodeInput(int32_t KeyAscii, int16_t Shift) const {
    int32_t code = VqUpperCase(KeyAscii, Shift);
    if (Shift == kControlOnly) return code;
    bool keep = IsDigit(code) || InRange(code, 'A', 'Z') ||
                OneOf(code, {kBackspace, kSpace, kMinus, kSlash});
    return KeepIf(keep, code);
}

// Telephone numbers: digits, backspace, space and the codes 106, 109 and 111 are kept and every
// other key is cancelled, as in the sister filters. The three codes are the numeric keypad's
// key numbers for "*", "-" and "/", not their characters; they are kept as they stand.
int32_t VQ_KbdUtl::VqTelInput(int32_t KeyAscii, int16_t Shift) const {
    if (Shift == kControlOnly) return KeyAscii;
    bool keep = IsDigit(KeyAscii) || OneOf(KeyAscii, {kBackspace, kSpace, 106, 109, 111});
    return KeepIf(keep, KeyAscii);
}

// Object names may hold anything but the characters that object paths reserve.
int32_t VQ_KbdUtl::VqLnsNameInput(int32_t KeyAscii, int16_t Shift) const {
    if (Shift == kControlOnly) return KeyAscii;
    return KeepIf(!OneOf(KeyAscii, {'*', '.', '/', ':', '\\'}), KeyAscii);
}

// Network names: letters, digits and control keys only.
int32_t VQ_KbdUtl::VqLnsNwkNameInput(int32_t KeyAscii, int16_t Shift) const {
    if (Shift == kControlOnly) return KeyAscii;
    bool refused = InRange(KeyAscii, 32, 47) || InRange(KeyAscii, 58, 64) ||
                   InRange(KeyAscii, 91, 96) || InRange(KeyAscii, 123, 255);
    return KeepIf(!refused, KeyAscii);
}

int32_t VQ_KbdUtl::VqUpperCase(int32_t KeyAscii, int16_t Shift) const {
    if (Shift == kControlOnly) return KeyAscii;
    return ChangeCase(KeyAscii, runtime::UCase);
}

int32_t VQ_KbdUtl::VqLowerCase(int32_t KeyAscii, int16_t Shift) const {
    if (Shift == kControlOnly) return KeyAscii;
    return ChangeCase(KeyAscii, runtime::LCase);
}
