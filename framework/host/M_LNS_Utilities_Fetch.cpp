/*
 * Looks up configuration properties and network variables of a device or LonMark object by name,
 * using index numbers that the INI file reader finds for that name in a section, measured against
 * the current device template. Each public look-up runs its body through RunLookUp, which traces
 * it and runs it as the single error step 50001 of a scope named after the procedure. A first
 * index of 0 or less means the name is unknown. With a Found pointer the caller then learns false;
 * without one the look-up raises error 10000 naming it. A second index, read with last argument 2,
 * picks an inner object whose collection holds the item, and 0 or less keeps the outer collection.
 */
#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/host_steps.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/inifile/vq_inifil.h"
#include "platform/lns/config_property.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network_variable.h"
#include "platform/runtime/error_scope.h"

using namespace M_PlugIn_Declarations;

namespace M_LNS_Utilities {

namespace {

// Error number raised for a name the INI file does not know, when the caller passed no Found flag.
constexpr int32_t kIniFileError = 10000;

// What a look-up does once it found nothing: tell the caller through Found, or report the name.
void NotFound(const std::string& name, bool* Found) {
    // Without a Found flag, the missing name becomes an error whose text is "INI - File Error : "
    // followed by the name.
    if (!Found) runtime::Raise(kIniFileError, "INI - File Error : " + name);
    *Found = false;
}

// Each index is looked up against this template, so every look-up needs the chain opened down to
// the template first; when none is loaded it raises object-not-set.
const lns::DeviceTemplate& Template() {
    if (!gobjDeviceTemplate) runtime::Raise(runtime::err::ObjectNotSet);
    return *gobjDeviceTemplate;
}

// Turns an empty caller-supplied pointer into an object-not-set error instead of a null
// dereference.
template <class T>
const T& Checked(const std::shared_ptr<T>& object) {
    if (!object) runtime::Raise(runtime::err::ObjectNotSet);
    return *object;
}

// Runs a look-up as the one numbered statement of its error handler.
void RunLookUp(const char* trace, const char* procedure, const std::function<void()>& body) {
    host::Trace(trace);
    runtime::ErrorScope scope(gobjErrMng.get(), "M_PlugIn", procedure);
    // Being the only step, 50001 is the number under which any error in the body is reported.
    scope.Step(50001, body);
}

}  // namespace

// Finds a property on the LonMark object itself or on one of its network variables. Example: cp
// index 3 with nv index 0 gives item 3 of the object's own properties; with nv index 2 it gives
// item 3 of the properties of network variable 2.
void FetchNvCp(const std::string& CpName, const std::string& Section,
               const std::shared_ptr<lns::LonMarkObject>& LonmarkObject,
               std::shared_ptr<lns::ConfigProperty>& ConfigProperty, bool* Found) {
    RunLookUp("[M_PlugIn] Public Sub FetchCp()", "FetchNvCp", [&] {
        const int16_t cp = gobjIniFile->VqIniGetCpIndex10(CpName, Section, Template());
        // Returning here leaves ConfigProperty unchanged and never touches LonmarkObject, so an
        // empty object is only an error for a known name.
        if (cp <= 0) return NotFound(CpName, Found);
        const int16_t nv = gobjIniFile->VqIniGetXIndex10(CpName, Section, Template(), 2);
        const auto& lmo = Checked(LonmarkObject);
        auto properties = nv <= 0 ? lmo.ConfigProperties() : lmo.NetworkVariables()->Item(nv)->ConfigProperties();
        ConfigProperty = properties->Item(cp);
        // Found is written only when given.
        if (Found) *Found = true;
    });
}

// Uses the same cp index as FetchNvCp, but always takes the property from the LonMark object's own
// collection.
void FetchLmoCp(const std::string& CpName, const std::string& Section,
                const std::shared_ptr<lns::LonMarkObject>& LonmarkObject,
                std::shared_ptr<lns::ConfigProperty>& ConfigProperty, bool* Found) {
    RunLookUp("[M_PlugIn] Public Sub FetchCp()", "FetchLmoCp", [&] {
        const int16_t cp = gobjIniFile->VqIniGetCpIndex10(CpName, Section, Template());
        if (cp <= 0) return NotFound(CpName, Found);
        ConfigProperty = Checked(LonmarkObject).ConfigProperties()->Item(cp);
        if (Found) *Found = true;
    });
}

void FetchDevCp(const std::string& CpName, const std::string& Section,
                const std::shared_ptr<lns::AppDevice>& AppDevice,
                std::shared_ptr<lns::ConfigProperty>& ConfigProperty, bool* Found) {
    RunLookUp("[M_PlugIn] Public Sub FetchDevCp()", "FetchDevCp", [&] {
        // Here the cp index comes from VqIniGetXIndex10 with last argument 1, and argument 2
        // selects a LonMark object of the interface. Example: indexes 5 and 0 give property 5 of
        // the interface; 5 and 1 give property 5 of LonMark object 1.
        const int16_t cp = gobjIniFile->VqIniGetXIndex10(CpName, Section, Template(), 1);
        if (cp <= 0) return NotFound(CpName, Found);
        const int16_t lmo = gobjIniFile->VqIniGetXIndex10(CpName, Section, Template(), 2);
        // The collections come from the device's Interface(), not from the device object itself.
        auto device = Checked(AppDevice).Interface();
        auto properties = lmo <= 0 ? device->ConfigProperties() : device->LonMarkObjects()->Item(lmo)->ConfigProperties();
        ConfigProperty = properties->Item(cp);
        if (Found) *Found = true;
    });
}

void FetchDevNv(const std::string& NvName, const std::string& Section,
                const std::shared_ptr<lns::AppDevice>& AppDevice,
                std::shared_ptr<lns::NetworkVariable>& NetworkVariable, bool* Found) {
    RunLookUp("[M_PlugIn] Public Sub FetchDevNv()", "FetchDevNv", [&] {
        // The network-variable counterpart of FetchDevCp: index 1 picks the variable, index 2 the
        // LonMark object holding it.
        const int16_t nv = gobjIniFile->VqIniGetXIndex10(NvName, Section, Template(), 1);
        if (nv <= 0) return NotFound(NvName, Found);
        const int16_t lmo = gobjIniFile->VqIniGetXIndex10(NvName, Section, Template(), 2);
        auto device = Checked(AppDevice).Interface();
        auto variables = lmo <= 0 ? device->NetworkVariables() : device->LonMarkObjects()->Item(lmo)->NetworkVariables();
        NetworkVariable = variables->Item(nv);
        if (Found) *Found = true;
    });
}

void FetchNv(const std::string& NvName, const std::string& Section,
             const std::shared_ptr<lns::LonMarkObject>& LonmarkObject,
             std::shared_ptr<lns::NetworkVariable>& NetworkVariable, bool* Found) {
    RunLookUp("[M_PlugIn] Public Sub FetchNv()", "FetchNv", [&] {
        const int16_t nv = gobjIniFile->VqIniGetXIndex10(NvName, Section, Template(), 1);
        if (nv <= 0) return NotFound(NvName, Found);
        // Only the first index is used; the variable is read straight from the given object's
        // collection.
        NetworkVariable = Checked(LonmarkObject).NetworkVariables()->Item(nv);
        if (Found) *Found = true;
    });
}

}  // namespace M_LNS_Utilities
