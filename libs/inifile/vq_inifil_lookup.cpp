// Index and value look-ups in the CP and NV tables of a device template: the 1.0 table of the
// numbered template first, then the 2.0 table of the named template with one substitution step.
#include "libs/inifile/ini_sections.h"
#include "libs/inifile/ini_text.h"
#include "libs/inifile/vq_inifil.h"

using namespace ini_sections;

// One substitution step: the rule keyed by name gives the template whose tables stand in, and that
// result is never substituted again. An empty name answers empty without reading the rules.
std::string VQ_IniFil::SubstituteDvtName(const std::string& name) {
    if (name.empty()) return {};
    return VqIniGetString2(kSubstitutionRules, name);
}

// Answers the first 1.0 entry whose first column equals the program id. It reads the 1.0 list
// directly, so there is no 2.0 fallback here, and it answers 0 rather than -1 when no entry
// matches before the first empty one.
int16_t VQ_IniFil::DvtIndex10(const std::string& ProgramId) {
    for (int16_t n = 1;; n = ini_text::NextCounter(n)) {
        const std::string entry = ReadIni(kDeviceTemplates10, "DeviceTemplate_", n);
        if (entry.empty()) return 0;
        if (ini_text::Token(entry, 1, ",") == ProgramId) return n;
    }
}

std::string VQ_IniFil::Table10Value(const std::string& strKey, const std::string& strSection,
                                    const std::string& ProgramId) {
    const int16_t n = DvtIndex10(ProgramId);
    if (n == 0) return {};
    return ReadIni(strSection + ":DeviceTemplate_" + std::to_string(n), strKey, 0);
}

int16_t VQ_IniFil::XIndex10ByProgramId(const std::string& strKey, const std::string& strSection,
                                       const std::string& ProgramId, int16_t Position) {
    // Only -1 hands over to the 2.0 tables: a 0 in the 1.0 table is a deliberate "not used".
    const int16_t index = IndexColumn(Table10Value(strKey, strSection, ProgramId), Position);
    if (index != -1) return index;
    return XIndex20ByProgramId(strKey, strSection, ProgramId, Position);
}

// An empty 1.0 value hands over to the 2.0 tables.
std::string VQ_IniFil::String10ByProgramId(const std::string& strKey, const std::string& strSection,
                                           const std::string& ProgramId) {
    std::string text = Table10Value(strKey, strSection, ProgramId);
    if (!text.empty()) return text;
    return String20ByProgramId(strKey, strSection, ProgramId);
}

// Example: template "A" with the rule "A=B" reads "Cp:A" first, then "Cp:B". An unknown program id
// yields the empty name, so "Cp:" is tried instead.
std::string VQ_IniFil::String20ByProgramId(const std::string& strKey, const std::string& strSection,
                                           const std::string& ProgramId) {
    const std::string dvtName = VqIniGetDvtNameByProgramId20(ProgramId);
    std::string text = ReadIni(strSection + ":" + dvtName, strKey, 0);
    if (!text.empty()) return text;
    return ReadIni(strSection + ":" + SubstituteDvtName(dvtName), strKey, 0);
}

// When both template names fail, the section name itself is looked up as a key in the substitution
// rules, and the two-step name look-up runs again with the section it names. That makes up to four
// reads in all.
int16_t VQ_IniFil::XIndex20ByProgramId(const std::string& strKey, const std::string& strSection,
                                       const std::string& ProgramId, int16_t Position) {
    std::string text = String20ByProgramId(strKey, strSection, ProgramId);
    if (text.empty()) text = String20ByProgramId(strKey, SubstituteDvtName(strSection), ProgramId);
    return IndexColumn(text, Position);
}

// CP and NV indices both come from column 1 of the value.
int16_t VQ_IniFil::VqIniGetCpIndex10(const std::string& strCpName, const std::string& strSection,
                                     const lns_access::DeviceTemplate& CurrentDvT) {
    return XIndex10ByProgramId(strCpName, strSection, ProgramIdOfTemplate(CurrentDvT), 1);
}

int16_t VQ_IniFil::VqIniGetNvIndex10(const std::string& strNvName, const std::string& strSection,
                                     const lns_access::DeviceTemplate& CurrentDvT) {
    return XIndex10ByProgramId(strNvName, strSection, ProgramIdOfTemplate(CurrentDvT), 1);
}

int16_t VQ_IniFil::VqIniGetXIndex10(const std::string& strKey, const std::string& strSection,
                                    const lns_access::DeviceTemplate& CurrentDvT, int16_t Position) {
    return XIndex10ByProgramId(strKey, strSection, ProgramIdOfTemplate(CurrentDvT), Position);
}

std::string VQ_IniFil::VqIniGetString10(const std::string& strKey, const std::string& strSection,
                                        const lns_access::DeviceTemplate& CurrentDvT) {
    return String10ByProgramId(strKey, strSection, ProgramIdOfTemplate(CurrentDvT));
}

std::string VQ_IniFil::VqIniGetString20(const std::string& strKey, const std::string& strSection,
                                        const lns_access::DeviceTemplate& CurrentDvT) {
    return String20ByProgramId(strKey, strSection, ProgramIdOfTemplate(CurrentDvT));
}

int16_t VQ_IniFil::VqIniGetXIndex20(const std::string& strKey, const std::string& strSection,
                                    const lns_access::DeviceTemplate& CurrentDvT, int16_t Position) {
    return XIndex20ByProgramId(strKey, strSection, ProgramIdOfTemplate(CurrentDvT), Position);
}

int16_t VQ_IniFil::VqIniGetNvIndex20(const std::string& strNvName, const std::string& strSection,
                                     const lns_access::DeviceTemplate& CurrentDvT) {
    return XIndex20ByProgramId(strNvName, strSection, ProgramIdOfTemplate(CurrentDvT), 1);
}

int16_t VQ_IniFil::VqIniGetCpIndex20(const std::string& strCpName, const std::string& strSection,
                                     const lns_access::DeviceTemplate& CurrentDvT) {
    return XIndex20ByProgramId(strCpName, strSection, ProgramIdOfTemplate(CurrentDvT), 1);
}
