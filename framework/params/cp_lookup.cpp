// Finding configuration properties by the numbers the plug-in INI lists under their names.
#include <string>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/params/cParams.h"
#include "platform/forms/ui_services.h"
#include "platform/lns/collection.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network_variable.h"
#include "platform/runtime/errors.h"

namespace {

// The error number a caller sees when the INI does not list a name or, without Succeed, when a
// fetch step of FetchDevCp fails.
constexpr int32_t kIniFileError = 10000;

void ReportFetchFailure(const std::string& prefix, const std::string& CpName,
                        const std::string& label, int16_t number) {
    // The text names the step and its index, for example "INI-File Error (CP, CP-Fetch): " then
    // the name and " / CP-Index=3", with the application title as the source.
    runtime::Raise(kIniFileError, prefix + CpName + " / " + label + std::to_string(number),
                   forms::AppTitle());
}

}  // namespace

void cParams::FetchLmoCp(const std::string& CpName, const std::string& Section, VQ_IniFil& IniFile,
                         const lns::DeviceTemplate& DeviceTemplate,
                         lns::LonMarkObject& LonmarkObject, PropertyRef& ConfigProperty,
                         bool* Succeed) const {
    int16_t cp = 0;
    try {
        // -1 means the INI does not list the name under Section.
        cp = IniFile.VqIniGetCpIndex10(CpName, Section, DeviceTemplate);
        if (cp == -1) {
            if (!Succeed) runtime::Raise(kIniFileError, "INI - File Error : " + CpName);
            *Succeed = false;
            return;
        }
        std::shared_ptr<lns::ConfigProperties> properties;
        // A property number of 0 leaves properties null, so the check below raises and the catch
        // resets ConfigProperty.
        if (cp > 0) {
            // Index 2 is the network variable: 0 or less selects the object's own properties.
            const int16_t nv = IniFile.VqIniGetXIndex10(CpName, Section, DeviceTemplate, 2);
            properties = nv > 0 ? LonmarkObject.NetworkVariables()->Item(nv)->ConfigProperties()
                                : LonmarkObject.ConfigProperties();
        }
        if (!properties) runtime::RaiseAbout(runtime::err::InvalidCall, "property number 0");
        ConfigProperty = properties->Item(cp);
        if (Succeed) *Succeed = true;
    } catch (const runtime::AutomationError& error) {
        // Only the "not listed" error escapes; any other failure, the server's included, resets
        // ConfigProperty and reports false through Succeed, or only through the reset property
        // when Succeed is null.
        if (error.Number == kIniFileError && cp == -1) throw;
        ConfigProperty.reset();
        if (Succeed) *Succeed = false;
    }
}

// A stop leaves ConfigProperty as it was and reports through Succeed, or without Succeed as
// error 10000 naming the number that failed.
void cParams::FetchDevCp(const std::string& CpName, const std::string& Section, VQ_IniFil& IniFile,
                         const lns::DeviceTemplate& DeviceTemplate, lns::AppDevice& AppDevice,
                         PropertyRef& ConfigProperty, bool* Succeed) const {
    // Success is assumed first, so only a stop or the catch turns it false.
    if (Succeed) *Succeed = true;
    int16_t cp = 0, lmo = 0, nv = 0;
    // The last step started, so the catch can name the index that failed; an empty stage means an
    // INI look-up itself failed.
    const char* stage = "";
    auto stop = [&](const char* prefix, const char* label, int16_t number) {
        if (!Succeed) ReportFetchFailure(prefix, CpName, label, number);
        *Succeed = false;
    };
    try {
        // The INI gives three numbers per name: 1 the property, 2 the LonMark object, 3 the
        // network variable.
        cp = IniFile.VqIniGetXIndex10(CpName, Section, DeviceTemplate, 1);
        std::shared_ptr<lns::ConfigProperties> properties;
        if (cp > 0) {
            lmo = IniFile.VqIniGetXIndex10(CpName, Section, DeviceTemplate, 2);
            nv = IniFile.VqIniGetXIndex10(CpName, Section, DeviceTemplate, 3);
            auto device_interface = AppDevice.Interface();
            if (lmo > 0) {
                stage = "object";
                auto object = device_interface->LonMarkObjects()->Item(lmo);
                stage = "nv";
                properties = nv < 1 ? object->ConfigProperties()
                                    : object->NetworkVariables()->Item(nv)->ConfigProperties();
            } else if (nv > 0) {
                stage = "nv";
                properties = device_interface->NetworkVariables()->Item(nv)->ConfigProperties();
            } else {
                properties = device_interface->ConfigProperties();
            }
        }
        // A property number of 0 leaves properties null and reaches this stage, so it is reported
        // as "CP-Index=0".
        stage = "cp";
        if (!properties) runtime::RaiseAbout(runtime::err::InvalidCall, "no property number");
        ConfigProperty = properties->Item(cp);
    } catch (const runtime::AutomationError&) {
        const std::string where = stage;
        // A stop leaves ConfigProperty as it was, while a failed INI look-up (empty stage) resets
        // it.
        if (where == "object") return stop("INI-File Error (CP, Object-Fetch): ", "Object-Index=", lmo);
        if (where == "nv") return stop("INI-File Error (CP, NV-Fetch): ", "NV-Index=", nv);
        if (where == "cp") return stop("INI-File Error (CP, CP-Fetch): ", "CP-Index=", cp);
        ConfigProperty.reset();
        if (Succeed) *Succeed = false;
    }
}

bool cParams::FetchCpOf(const std::string& CpIniName, const lns::LnsObjectRef& Superior,
                        PropertyRef& ConfigProperty) const {
    if (!Superior) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the owner of " + CpIniName);
    const int16_t class_id = Superior->ClassId();
    if (class_id != lns::class_id::AppDevice && class_id != lns::class_id::LonMarkObject) {
        return false;
    }
    using namespace M_PlugIn_Declarations;
    // Both program-wide objects must be set before either look-up; the section is always the
    // registry's CpSection.
    if (!gobjIniFile) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the plug-in INI reader");
    if (!gobjDeviceTemplate) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the device template");
    bool found = false;
    // The cast rests on the class id checked above.
    if (class_id == lns::class_id::AppDevice) {
        FetchDevCp(CpIniName, cp_section_, *gobjIniFile, *gobjDeviceTemplate,
                   static_cast<lns::AppDevice&>(*Superior), ConfigProperty, &found);
    } else {
        FetchLmoCp(CpIniName, cp_section_, *gobjIniFile, *gobjDeviceTemplate,
                   static_cast<lns::LonMarkObject&>(*Superior), ConfigProperty, &found);
    }
    // With Succeed given, neither look-up raises for an unlisted name, so that case also ends here
    // as false.
    return found;
}
