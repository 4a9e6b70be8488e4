#pragma once

#include <cstdint>

#include "platform/runtime/object.h"

// Key filters for text boxes: each takes the code of a typed key (a Unicode code point, never
// narrowed, so a character beyond U+FFFF cannot pass as the one its low bits name) and returns
// the code the box is to receive, a case-changed code, or 0 to cancel the key. Filters that take Shift let every key
// through while only the control key is held (Shift exactly 2), so that editing shortcuts work.
// The class holds no state.
class VQ_KbdUtl : public runtime::Object {
  public:
    static constexpr const char* kProgId = "VQ_KeyboardUtility.VQ_KbdUtl";
    static constexpr const char* kClassId = "{10BD85E6-64C3-4557-805C-60531A4E8822}";

    int32_t VqHexInput(int32_t KeyAscii, int16_t Shift) const;
    int32_t VqNumberInput(int32_t KeyAscii, int16_t Shift) const;
    int32_t VqTelInput(int32_t KeyAscii, int16_t Shift) const;
    int32_t VqZipCodeInput(int32_t KeyAscii, int16_t Shift) const;
    int32_t VqLnsNameInput(int32_t KeyAscii, int16_t Shift) const;
    int32_t VqLnsNwkNameInput(int32_t KeyAscii, int16_t Shift) const;
    int32_t VqUpperCase(int32_t KeyAscii, int16_t Shift) const;
    int32_t VqLowerCase(int32_t KeyAscii, int16_t Shift) const;
    // Selects the whole text when Box is a text box; anything else is left alone.
    void VqSelectText(const runtime::ObjectRef& Box) const;
    int32_t VqNumberInputFloat(int32_t KeyAscii) const;
    int32_t VqNumberInputRange(int32_t KeyAscii, const int32_t& FromAscii,
                               const int32_t& ToAscii) const;
    int32_t VqNumberInputNeg(int32_t KeyAscii, int16_t Shift) const;
    int32_t VqNumberInputFloatNeg(int32_t KeyAscii) const;
};

// Enters VQ_KbdUtl in the automation class table; may be called any number of times.
void RegisterKbdUtlClass();
