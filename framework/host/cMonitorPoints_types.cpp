/*
 * Finds the network variables that monitor points stand for by way of the plug-in INI, then
 * changes or checks their types. FetchDevNV and FetchLmoNV both go through Fetch, which turns any
 * exception into a null variable and a False Succeed. ForEachTarget walks the named points. For
 * each one it finds the counterpart on a given LonMark object and passes it to WriteNvsTypeLmo or
 * CheckNvTypeCpConsistencyLmo. Both of those use one shared KD_ChangeNvType. They log failures in
 * red and still process the remaining names.
 */
#include <exception>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_Resources.h"
#include "framework/host/cMonitorPoints.h"
#include "framework/host/host_steps.h"
#include "libs/inifile/vq_inifil.h"
#include "libs/lnsutils/KD_ChangeNvType.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network_variable.h"

namespace {

// The resource id of the type-change failure text; the variable's name fills its placeholder.
constexpr int16_t kTypeChangeFailedText = 1542;

// The program's one type changer, made on first use.
KD_ChangeNvType& TypeChanger() {
    // A function-local static is built once, on the first call, and thread-safely; it lasts until
    // the program ends.
    static const auto changer = std::make_shared<KD_ChangeNvType>();
    return *changer;
}

void LogRed(const std::string& text) {
    M_Controls::WriteToLogBox(text, M_Controls::log_color::Error, true, false, 0);
}

// A variable from a list by the index the INI gives; none for an index the INI lacks.
template <class Lookup>
void Fetch(const char* trace, std::shared_ptr<lns::NetworkVariable>& NetworkVariable, bool* Succeed,
           Lookup&& lookup) {
    host::Trace(trace);
    // The output is cleared before the lookup, so a lookup that throws leaves null, never a
    // variable left over from an earlier call.
    NetworkVariable = nullptr;
    if (Succeed) *Succeed = false;
    try {
        NetworkVariable = lookup();
    } catch (const std::exception&) {
        NetworkVariable = nullptr;
    }
    // Succeed stays False during the lookup and afterwards reports only whether a variable was
    // found.
    if (Succeed) *Succeed = NetworkVariable != nullptr;
}

}  // namespace

void cMonitorPoints::FetchDevNV(const std::string& NvName, const std::string& Section, VQ_IniFil& IniFile,
                                const lns::DeviceTemplate& DeviceTemplate, const lns::AppDevice& AppDevice,
                                std::shared_ptr<lns::NetworkVariable>& NetworkVariable, bool* Succeed) {
    Fetch("[M_PlugIn] Public Sub FetchDevNv()", NetworkVariable, Succeed, [&]() -> std::shared_ptr<lns::NetworkVariable> {
        // The INI entry gives the variable's index in part 1 and the LonMark object's index in
        // part 2. With nv 3 and lmo 0, the result is the device's own variable 3; with nv 3 and
        // lmo 2, it is variable 3 of object 2.
        const int16_t nv = IniFile.VqIniGetXIndex10(NvName, Section, DeviceTemplate, 1);
        const int16_t lmo = IniFile.VqIniGetXIndex10(NvName, Section, DeviceTemplate, 2);
        // An index of 0 or below means the INI has no such variable.
        if (nv <= 0) return nullptr;
        auto device = AppDevice.Interface();
        // Anything thrown while walking the device, its objects or its lists is caught by Fetch
        // and gives null.
        auto variables = lmo > 0 ? device->LonMarkObjects()->Item(lmo)->NetworkVariables() : device->NetworkVariables();
        return variables->Item(nv);
    });
}

void cMonitorPoints::FetchLmoNV(const std::string& NvName, const std::string& Section, VQ_IniFil& IniFile,
                                const lns::DeviceTemplate& DeviceTemplate, const lns::LonMarkObject& LonmarkObject,
                                std::shared_ptr<lns::NetworkVariable>& NetworkVariable, bool* Succeed) {
    Fetch("[M_PlugIn] Public Sub FetchNv()", NetworkVariable, Succeed, [&]() -> std::shared_ptr<lns::NetworkVariable> {
        // Only part 1 is read, because the LonMark object is given by the caller.
        const int16_t nv = IniFile.VqIniGetXIndex10(NvName, Section, DeviceTemplate, 1);
        if (nv <= 0) return nullptr;
        return LonmarkObject.NetworkVariables()->Item(nv);
    });
}

bool cMonitorPoints::ChangeNvTypeInt(lns::NetworkVariable& NetworkVariable, int16_t NvTypeId,
                                     const std::string& ProgramId, uint8_t Scope) {
    // A variable that already has the type is not written, and the result is True.
    if (NetworkVariable.TypeId() == NvTypeId) return true;
    std::string error;
    bool changed = false;
    // The reason for a failure comes either through the changer's out-parameter or from an
    // AutomationError's description. Both end in the same log; other exception types propagate.
    try {
        changed = TypeChanger().KdChangeNvType(NetworkVariable, NvTypeId, ProgramId, Scope, &error);
    } catch (const runtime::AutomationError& e) {
        error = e.Description;
    }
    if (changed) return true;
    // The tokenizer is built once per thread and reused for every failure line.
    static thread_local const StringTokenizer tokenizer;
    // Two red lines are written: the resource text with the variable's name, then the reason.
    LogRed(tokenizer.FillPlaceholders(M_Resources::gLoadResString(kTypeChangeFailedText, 1),
                                      {runtime::Variant(NetworkVariable.Name())}));
    LogRed(error);
    return false;
}

void cMonitorPoints::ForEachTarget(const lns::LonMarkObject& LonmarkObject, VQ_IniFil& IniFile,
                                   const std::string& IniFileNvSection,
                                   const std::vector<std::string>& MonitorPointNames, bool& result,
                                   const std::function<void(lns::NetworkVariable&)>& visit) {
    // The device template comes from the first point that gets this far, and it is reused for
    // every later name.
    std::shared_ptr<lns::DeviceTemplate> device_template;
    for (const auto& name : MonitorPointNames) {
        // An absent name raises 5 and ends the walk; names processed before it keep their changes.
        auto point = GetMonitorPointByName(name);
        auto own = point->NetworkVariable();
        // Points without a variable, or whose variable's type cannot change, are skipped without
        // touching the result.
        if (!own || !own->ChangeableType()) continue;
        if (!device_template) {
            auto device = own->AppDevice();
            if (!device) runtime::RaiseAbout(runtime::err::ObjectNotSet, "the variable of \"" + name + "\" has no device");
            device_template = device->DeviceTemplate();
        }
        std::shared_ptr<lns::NetworkVariable> target;
        bool found = false;
        // The point's name is looked up in the INI section, and the variable is taken from the
        // given LonMark object rather than the point's own.
        FetchLmoNV(point->Name(), IniFileNvSection, IniFile, *device_template, LonmarkObject, target, &found);
        if (found) {
            visit(*target);
        } else {
            LogRed("Nv not found in Ini file");
            // A counterpart that cannot be found makes the result False, and the walk goes on with
            // the next name.
            result = false;
        }
    }
}

bool cMonitorPoints::WriteNvsTypeLmo(const lns::LonMarkObject& LonmarkObject, VQ_IniFil& IniFile,
                                     const std::string& IniFileNvSection, int16_t NvTypeId,
                                     const std::string& ProgramId, uint8_t Scope,
                                     const std::vector<std::string>& MonitorPointNames) {
    bool result = true;
    ForEachTarget(LonmarkObject, IniFile, IniFileNvSection, MonitorPointNames, result, [&](lns::NetworkVariable& target) {
        // The change is called before && reads result, so every target is still changed after an
        // earlier failure; written the other way round, short-circuiting would skip the rest.
        result = ChangeNvTypeInt(target, NvTypeId, ProgramId, Scope) && result;
    });
    return result;
}

bool cMonitorPoints::CheckNvTypeCpConsistencyLmo(const lns::LonMarkObject& LonmarkObject, VQ_IniFil& IniFile,
                                                 const std::string& IniFileNvSection, const std::string& ProgramId,
                                                 uint8_t Scope, const std::vector<std::string>& MonitorPointNames) {
    bool result = true;
    ForEachTarget(LonmarkObject, IniFile, IniFileNvSection, MonitorPointNames, result, [&](lns::NetworkVariable& target) {
        bool consistent = false;
        try {
            // Each target is checked against its own current type id. A thrown error is logged and
            // counts as inconsistent.
            consistent = TypeChanger().KdCheckNvTypeCpConsistency(target, target.TypeId(), ProgramId, Scope);
        } catch (const runtime::AutomationError& e) {
            LogRed(e.Description);
        }
        // The check runs before result is read, so later failures are still logged.
        result = consistent && result;
    });
    return result;
}
