// CP transfer rules: the program ids whose parameter sets a device template accepts.
#include "libs/inifile/ini_text.h"
#include "libs/inifile/vq_inifil.h"

using ini_text::Token;

namespace {

// Both rule sections are read from this reader's own INI.
const std::string kTransferRules10 = "CP Transfer Rules 1.0";
const std::string kTransferRules20 = "CP Transfer Rules 2.0";

// Example: ("Dvt_", 4) gives "Dvt_4".
std::string Numbered(const char* stem, int16_t n) { return stem + std::to_string(n); }

}  // namespace

// Finds the source's index through VqIniReadDvTEntry10, which may count into the 2.0 names. An
// unmatched program id answers null, not an empty list. Dvt_<index> lists entry indices separated
// by commas, and reading stops at the first token whose index is 0. Example: "2,5" yields the
// program ids of entries 2 and 5. If no program id results, the 2.0 rules answer instead.
TextListRef VQ_IniFil::VqIniGetAvailableProgIdsForCpTransfer10(const std::string& SourceProgramId) {
    int16_t match = 0;
    for (int16_t n = 1;; n = ini_text::NextCounter(n)) {
        std::string programId;
        VqIniReadDvTEntry10(n, programId);
        if (programId.empty()) return nullptr;
        if (programId == SourceProgramId) {
            match = n;
            break;
        }
    }
    auto result = std::make_shared<TextList>();
    const std::string list = VqIniGetString2(kTransferRules10, Numbered("Dvt_", match));
    for (int32_t i = 1;; ++i) {
        const int16_t k = ini_text::IndexOf(Token(list, i, ","));
        if (k == 0) break;
        std::string programId;
        VqIniReadDvTEntry10(k, programId);
        if (!programId.empty()) result->push_back(programId);
    }
    if (result->empty()) return VqIniGetAvailableProgIdsForCpTransfer20(SourceProgramId);
    return result;
}

// Finds the first DvtRef_<k> whose last "="-part equals the source's template name. Dvt_<k> then
// lists DvtRef indices, and each referenced value is read as a template name for its program id.
// An unknown name or unmatched reference answers an empty list, never null.
TextListRef VQ_IniFil::VqIniGetAvailableProgIdsForCpTransfer20(const std::string& SourceProgramId) {
    auto result = std::make_shared<TextList>();
    const std::string dvtName = VqIniGetDvtNameByProgramId20(SourceProgramId);
    if (dvtName.empty()) return result;
    int16_t reference = 0;
    for (int16_t k = 1;; k = ini_text::NextCounter(k)) {
        const std::string ref = VqIniGetString2(kTransferRules20, Numbered("DvtRef_", k));
        if (ref.empty()) return result;
        if (ini_text::TokenFromEnd(ref, 1, "=") == dvtName) {
            reference = k;
            break;
        }
    }
    const std::string list = VqIniGetString2(kTransferRules20, Numbered("Dvt_", reference));
    for (int32_t i = 1;; ++i) {
        const int16_t j = ini_text::IndexOf(Token(list, i, ","));
        if (j == 0) break;
        std::string programId;
        VqIniReadDvTEntry20(VqIniGetString2(kTransferRules20, Numbered("DvtRef_", j)), &programId);
        if (!programId.empty()) result->push_back(programId);
    }
    return result;
}

std::string VQ_IniFil::VqIniGetDvtNameByCpTransferRulesDvtRefIndex(int16_t DvtRefIndex) {
    return VqIniGetString2(kTransferRules20, Numbered("DvtRef_", DvtRefIndex));
}

// Answers empty when the reference is absent or its template is not found.
std::string VQ_IniFil::VqIniGetProgramIdByCpTransferRulesDvtRefIndex(int16_t DvtRefIndex) {
    std::string programId;
    VqIniReadDvTEntry20(VqIniGetDvtNameByCpTransferRulesDvtRefIndex(DvtRefIndex), &programId);
    return programId;
}
