#pragma once

#include <cstdint>

#include "platform/runtime/object.h"

// Key filters for text boxes: each takes the code of a typed key and returns the code the box is
// to receive, a case-changed code, or 0 to cancel the key. Filters that take Shift let every key
// through while only the control key is held (Shift exactly 2), so that editing shortcuts work.
// The class holds no state.
class VQ_KbdUtl : public runtime::Object {
  public:
    static constexpr const char* kProgId = "VQ_KeyboardUtility.VQ_KbdUtl";
    static constexpr const char* kClassId = "{10BD85E6-64C3-4557-805C-60531A4E8822}";

    int16_t VqHexInput(int16_t KeyAscii, int16_t Shift) const;
    int16_t VqNumberInput(int16_t KeyAscii, int16_t Shift) const;
    int16_t VqTelInput(int16_t KeyAscii, int16_t Shift) const;
    int16_t VqZipCodeInput(int16_t KeyAscii, int16_t Shift) const;
    int16_t VqLnsNameInput(int16_t KeyAscii, int16_t Shift) const;
    int16_t VqLnsNwkNameInput(int16_t KeyAscii, int16_t Shift) const;
    int16_t VqUpperCase(int16_t KeyAscii, int16_t Shift) const;
    int16_t VqLowerCase(int16_t KeyAscii, int16_t Shift) const;
    // Selects the whole text when Box is a text box; anything else is left alone.
    void VqSelectText(const runtime::ObjectRef& Box) const;
    int16_t VqNumberInputFloat(int16_t KeyAscii) const;
    int16_t VqNumberInputRange(int16_t KeyAscii, const int16_t& FromAscii,
                               const int16_t& ToAscii) const;
    int16_t VqNumberInputNeg(int16_t KeyAscii, int16_t Shift) const;
    int16_t VqNumberInputFloatNeg(int16_t KeyAscii) const;
};

// Enters VQ_KbdUtl in the automation class table; may be called any number of times.
void RegisterKbdUtlClass();
