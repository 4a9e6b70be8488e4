// Whether a device template is the push-button panel with the display, as the plug-in INI marks it.
#include <string>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/params/cConfiguration.h"
#include "libs/inifile/vq_inifil.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace {

constexpr const char* kFrosaLcdKey = "frosaLCD";

// The INI value as a flag: its leading number rounded (halves to even) and not 0. A text without
// a number is 0; a number too large to read is certainly not 0.
bool MarkedTrue(const std::string& value) {
    if (value.empty()) return false;
    double number = 0;
    try {
        number = runtime::Val(value);
    } catch (const runtime::AutomationError& error) {
        if (error.Number != runtime::err::Overflow) throw;
        return true;
    }
    return runtime::Round(number) != 0;
}

}  // namespace

bool cConfiguration::IsFrosaLCD(const std::string& CpSection) {
    namespace D = M_PlugIn_Declarations;
    // Without a device template (a standalone start) there is nothing to ask about.
    if (!D::gobjIniFile || !D::gobjDeviceTemplate) return false;
    return MarkedTrue(D::gobjIniFile->VqIniGetString10(kFrosaLcdKey, CpSection, *D::gobjDeviceTemplate));
}

bool cConfiguration::IsFrosaLCD() const { return IsFrosaLCD(cp_section_); }
