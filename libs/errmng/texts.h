/*
 * Numbers the error manager's texts, kept as named constants so that lookups do not spread bare
 * numbers around.
 */
#pragma once

#include <cstdint>

namespace errmng {

// Numbers of the error manager's texts (before the language base is added).
struct Text {
    // Each value is an offset that is added to a language base to find the actual text.
    static constexpr int32_t kPrintTip = 1;
    static constexpr int32_t kSaveTip = 2;
    static constexpr int32_t kContinueTip = 3;
    static constexpr int32_t kDetailsTip = 4;
    static constexpr int32_t kBuiltInAdvice = 5;
    static constexpr int32_t kProtocolTitle = 6;
    static constexpr int32_t kDateTime = 7;
    static constexpr int32_t kOverwriteQuestion = 8;
    static constexpr int32_t kSavedConfirmation = 9;
    // Numbers 11, 16 to 18 and 25 have no constant here; they must not be reused for new texts
    // without checking the text tables.
    static constexpr int32_t kError = 10;
    static constexpr int32_t kErrorDescription = 12;
    static constexpr int32_t kProgramInformation = 13;
    static constexpr int32_t kHistory = 14;
    static constexpr int32_t kValueLabels = 15;
    static constexpr int32_t kMemoryMessage = 19;
    static constexpr int32_t kUnexpectedError = 20;
    static constexpr int32_t kContinue = 21;
    static constexpr int32_t kDetails = 22;
    static constexpr int32_t kPrint = 23;
    static constexpr int32_t kSave = 24;
    static constexpr int32_t kGeneralAdvice = 26;
    static constexpr int32_t kSaveFailed = 27;
};

}  // namespace errmng
