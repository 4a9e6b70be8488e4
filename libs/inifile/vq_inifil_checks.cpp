// Whether a device and its LonMark object are supported (registration lists of the 1.0 and 2.0
// layouts), the registration lists themselves and the registration exceptions.
#include "libs/inifile/ini_sections.h"
#include "libs/inifile/ini_text.h"
#include "libs/inifile/vq_inifil.h"
#include "platform/runtime/errors.h"

using ini_text::Token;
using namespace ini_sections;

namespace {

// The 1.0 registration section of a template is this prefix followed by the template's number n,
// so template 3 reads its LNS_Reg_ entries from the section ending in "DeviceTemplate_3".
const std::string kRegistration10 = "LNS Registration 1.0 :DeviceTemplate_";
const std::string kRegistration20 = "LNS Registration 2.0";
const std::string kExceptions = "Plug-in Registration Exceptions 1.0";

// The loops below handle a value that starts with a blank as the last entry of its list: they
// process it and then stop.
bool StartsWithBlank(const std::string& text) { return !text.empty() && text.front() == ' '; }

// Finds the device and then its object; the out-arguments keep what the last look-up set.
bool FindDeviceAndObject(const lns_access::DevicesRef& devices, const std::string& deviceName,
                         const std::string& programId, const std::string& objectName,
                         lns_access::DeviceRef& device, lns_access::LonMarkObjectsRef& objects,
                         lns_access::LonMarkObjectRef& object) {
    // The object is looked for only among the objects of the device just found; when the device is
    // missing, false comes back without the object look-up.
    if (!lns_access::FindDevice(devices, deviceName, programId, device, objects)) return false;
    return lns_access::FindLonMarkObject(objects, objectName, object);
}

}  // namespace

// Walks the 1.0 template entries DeviceTemplate_1, _2 and so on, and for each one the LNS_Reg_
// entries of its registration section. A match needs the device found under that template's
// program id, and its object's IndexOf equal to the registration number minus one. For example,
// LNS_Reg_2 = "4" matches an object whose IndexOf is 3. When no 1.0 entry matches, the 2.0 check
// runs, so the same call answers for files of either layout.
bool VQ_IniFil::VqIniCheckLmos10(const lns_access::DevicesRef& CurrentDevs,
                                 const std::string& strAppDeviceName,
                                 const std::string& strLonmarkObjectName,
                                 lns_access::DeviceRef& CurrentDev,
                                 lns_access::LonMarkObjectsRef& CurrentLmos,
                                 lns_access::LonMarkObjectRef& CurrentLmo) {
    bool found = false;
    std::string entry;
    for (int16_t n = 1; !found; n = ini_text::NextCounter(n)) {
        // The template entry is read before the end test at the bottom of the loop, so a last
        // entry marked by a leading blank is still checked.
        entry = ReadIni(kDeviceTemplates10, "DeviceTemplate_", n);
        const std::string programId = Token(entry, 1, ",");
        const std::string section = kRegistration10 + std::to_string(n);
        std::string reg;
        for (int16_t m = 1; !found; m = ini_text::NextCounter(m)) {
            reg = ReadIni(section, "LNS_Reg_", m);
            // An empty LNS_Reg_ value ends this template's registration list.
            if (reg.empty()) break;
            const int16_t number = ini_text::WholeTextToInteger(reg);
            found = FindDeviceAndObject(CurrentDevs, strAppDeviceName, programId,
                                        strLonmarkObjectName, CurrentDev, CurrentLmos,
                                        CurrentLmo) &&
                    lns_access::IndexOf(*CurrentLmo) == number - 1;
            if (StartsWithBlank(reg)) break;
        }
        // An empty template entry or one starting with a blank ends the walk over templates.
        if (entry.empty() || StartsWithBlank(entry)) break;
    }
    if (found) return true;
    return VqIniCheckLmos20(CurrentDevs, strAppDeviceName, strLonmarkObjectName, CurrentDev,
                            CurrentLmos, CurrentLmo);
}

// Needs the device-template INI file; without it, the answer is false. Each line of every section
// there is read as "Name=ProgramId,...". The trimmed first field after "=" selects the device, and
// the name before "=" is the key of its list in the 2.0 registration section. For example, the
// line "Foo=ABC,..." with Foo = "1,4" matches an object of the device with program id ABC whose
// IndexOf is 0 or 3. A failed look-up moves on to the next line, and the out-arguments keep
// whatever the last look-up set.
bool VQ_IniFil::VqIniCheckLmos20(const lns_access::DevicesRef& CurrentDevs,
                                 const std::string& strAppDeviceName,
                                 const std::string& strLonmarkObjectName,
                                 lns_access::DeviceRef& CurrentDev,
                                 lns_access::LonMarkObjectsRef& CurrentLmos,
                                 lns_access::LonMarkObjectRef& CurrentLmo) {
    VQ_IniFil* dvt = DvtReader();
    if (!dvt) return false;
    const TextListRef sections = dvt->GetSectionsEx();
    for (const auto& section : *sections) {
        const TextListRef lines = dvt->GetSectionValuesEx(section);
        for (const auto& line : *lines) {
            const std::string programId = ini_text::TrimBlanks(Token(Token(line, 2, "="), 1, ","));
            if (!FindDeviceAndObject(CurrentDevs, strAppDeviceName, programId, strLonmarkObjectName,
                                     CurrentDev, CurrentLmos, CurrentLmo)) {
                continue;
            }
            const std::string list = VqIniGetString2(kRegistration20, Token(line, 1, "="));
            const int32_t index = lns_access::IndexOf(*CurrentLmo);
            // Fields are read up to the first empty one, so an empty field between two commas also
            // ends the list.
            for (int32_t i = 1;; ++i) {
                const std::string field = Token(list, i, ",");
                if (field.empty()) break;
                if (index == ini_text::IndexOf(field) - 1) return true;
            }
        }
    }
    return false;
}

// Tries the program id of each 1.0 template in order; the first device found wins. The entry whose
// program id comes back empty is still tried once before the walk ends, and then the 2.0 templates
// get their turn.
bool VQ_IniFil::VqIniCheckDevs10(const lns_access::DevicesRef& CurrentDevs,
                                 const std::string& strAppDeviceName,
                                 lns_access::DeviceRef& CurrentDev) {
    lns_access::LonMarkObjectsRef objects;
    for (int16_t n = 1;; n = ini_text::NextCounter(n)) {
        std::string programId;
        VqIniReadDvTEntry10(n, programId);
        if (lns_access::FindDevice(CurrentDevs, strAppDeviceName, programId, CurrentDev, objects)) {
            return true;
        }
        if (programId.empty()) break;
    }
    return VqIniCheckDevs20(CurrentDevs, strAppDeviceName, CurrentDev);
}

// Takes the program id of each template name the 2.0 plug-in INI uses; the first one under which
// the device is found wins.
bool VQ_IniFil::VqIniCheckDevs20(const lns_access::DevicesRef& CurrentDevs,
                                 const std::string& strAppDeviceName,
                                 lns_access::DeviceRef& CurrentDev) {
    lns_access::LonMarkObjectsRef objects;
    const TextListRef names = VqIniGetDvtNamesUsedInPlugInIniFile20();
    for (const auto& name : *names) {
        std::string programId;
        VqIniReadDvTEntry20(name, &programId);
        if (lns_access::FindDevice(CurrentDevs, strAppDeviceName, programId, CurrentDev, objects)) {
            return true;
        }
    }
    return false;
}

// Reads the 1.0 entry first; when it is empty, reads the 2.0 list, whose lines are taken by
// position. For example, with template index 2, registration index 3 and a second line "B=1,2,5",
// the field is "5", and its IndexOf comes back. The size test runs before the lower-bound test, so
// an index past the list gives -1, while an index of 0 or less raises an error.
int16_t VQ_IniFil::VqIniGetLmOIndex10(int16_t LnsRegIndex, int16_t DeviceTemplateIndex) {
    const std::string text =
        ReadIni(kRegistration10 + std::to_string(DeviceTemplateIndex), "LNS_Reg_", LnsRegIndex);
    if (!text.empty()) return ini_text::IndexOf(text);
    // A 2.0 file: the lines of the 2.0 list stand in the order of the template indices.
    const TextListRef lines = GetSectionValuesEx(kRegistration20);
    if (static_cast<int64_t>(lines->size()) < DeviceTemplateIndex) return -1;
    if (DeviceTemplateIndex < 1) runtime::Raise(runtime::err::SubscriptOutOfRange);
    const std::string& line = (*lines)[DeviceTemplateIndex - 1];
    const std::string field = Token(Token(line, 2, "="), LnsRegIndex, ",");
    if (field.empty()) return -1;
    return ini_text::IndexOf(field);
}

// An empty name returns an empty list without reading the file. The numbers come back as written
// ("1,4,7" gives 1, 4 and 7), not reduced by one as in the registration checks.
std::vector<int32_t> VQ_IniFil::VqIniGetLmOIndices20(const std::string& DvtName) {
    std::vector<int32_t> numbers;
    if (DvtName.empty()) return numbers;
    const std::string list = VqIniGetString2(kRegistration20, DvtName);
    for (int32_t i = 1;; ++i) {
        const std::string field = Token(list, i, ",");
        if (field.empty()) break;
        numbers.push_back(ini_text::ToLong(ini_text::NumericValue(field)));
    }
    return numbers;
}

// The rule is the value stored under the command id in the exceptions section. It has the form of
// an optional "i|" prefix followed by comma-separated items "Name[~i]:n.n.n". An empty rule is
// false even when the rule would be inverted. When the program id has no template name, no item
// can hit, so an inverted rule returns true. For example, "i|Foo:1.x" for a template named Foo
// hits on any object and therefore returns false.
bool VQ_IniFil::VqIniIsPlugInRegException10(int16_t CommandId, const std::string& ProgramId,
                                            int16_t LonmarkObjectIndex) {
    const std::string rule = VqIniGetString2(kExceptions, std::to_string(CommandId));
    if (rule.empty()) return false;
    // Only a prefix before a "|" can invert a rule; a rule without "|" is all items.
    const bool hasPrefix = rule.find('|') != std::string::npos;
    const bool inverted = hasPrefix && ini_text::Lower(Token(rule, 1, "|")) == "i";
    const std::string items = ini_text::TokenFromEnd(rule, 1, "|");
    std::string dvtName = VqIniGetDvtNameByProgramId20(ProgramId);
    bool hit = false;
    if (!dvtName.empty()) {
        for (int32_t k = 1; !hit; ++k) {
            const std::string item = Token(items, k, ",");
            if (item.empty()) break;
            const std::string head = Token(item, 1, ":");
            // A head ending in "~i" asks for the template's substitute name; only the part of the
            // head before "~" is compared with the name.
            if (ini_text::Lower(ini_text::TokenFromEnd(head, 1, "~")) == "i") {
                // The substitute stays in force for the remaining items of the rule.
                const std::string substitute = SubstituteDvtName(dvtName);
                if (!substitute.empty()) dvtName = substitute;
            }
            if (dvtName != Token(head, 1, "~")) continue;
            // The object numbers are the part of the item after its last ":", separated by dots.
            const std::string numbers = ini_text::TokenFromEnd(item, 1, ":");
            for (int32_t j = 1;; ++j) {
                const std::string number = Token(numbers, j, ".");
                if (number.empty()) break;
                // "x" matches any object index, and the other numbers are compared with the object
                // index directly, with no shift by one.
                if (ini_text::Lower(number) == "x" ||
                    ini_text::NumericValue(number) == LonmarkObjectIndex) {
                    hit = true;
                    break;
                }
            }
        }
    }
    return inverted ? !hit : hit;
}
