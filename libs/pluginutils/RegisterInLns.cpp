// Direct registration of a plug-in command as component application entries.
#include <vector>

#include "libs/lnsutils/KD_CompApp.h"
#include "libs/lnsutils/KD_DeviceTemplate.h"
#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/KD_PlugInDeviceTemplates.h"
#include "libs/pluginutils/shared_objects.h"
#include "platform/lns/lns.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace {

// Command number and component class of the system-level register entry written after every direct
// registration.
constexpr int32_t kRegisterCommand = 50;
constexpr int16_t kSystemClass = 3;

// The network's template of the program id, or nullptr.
std::shared_ptr<lns::DeviceTemplate> TemplateOf(const std::string& program_id,
                                                const std::shared_ptr<lns::DeviceTemplates>& all) {
    // Searches only the collection passed in, which is the network's template library.
    const runtime::Variant found =
        shared_objects::DeviceTemplate().KdGetDeviceTemplateByProgramId(program_id, runtime::Variant(all));
    // Anything that is not an object counts as not found.
    if (!found.IsObject()) return nullptr;
    return std::dynamic_pointer_cast<lns::DeviceTemplate>(found.ToObject());
}

}  // namespace

void KD_PlugIn::AddRegisterCommandEntry(const std::shared_ptr<lns::System>& system) {
    // Uses PlugInRegName, not PlugInName, with Default and UpdateOnly both false. Its boolean
    // answer is discarded.
    shared_objects::CompApp().KdAddComponentApp(runtime::Variant(system->ComponentApps()), PlugInRegName,
                                                kRegisterCommand, kSystemClass, false, RegisteredServer,
                                                Description, Version, ManufacturerId, false);
}

bool KD_PlugIn::RegisterInLns(bool UpdateOnly) {
    std::shared_ptr<lns::System> system;
    bool started = false;
    bool written = false;
    try {
        const auto root = Root();
        system = root->GetSystem();
        // The 1.0 path returns before any transaction starts and leaves registered_ and RegResult
        // to RegisterThroughPlugIn.
        if (IsPlugInIni10() && !UpdateOnly) return RegisterThroughPlugIn();

        system->StartTransaction();
        // Set only after StartTransaction succeeds, so the catch commits only a transaction this
        // call opened.
        started = true;
        bool result = true;
        // Cleared so that a failure below reports only what this attempt wrote.
        registered_ = false;

        // The command's values are read before anything is written, so that a text that is no
        // number writes nothing.
        const int32_t command = runtime::CLng(runtime::Variant(CommandId));
        const int16_t component_class = runtime::CInt(runtime::Variant(ComponentClassId));
        // Each add records success in written and failure in result without stopping, so later
        // targets are still tried.
        auto add = [&](const std::shared_ptr<lns::ComponentApps>& apps) {
            if (shared_objects::CompApp().KdAddComponentApp(
                    runtime::Variant(apps), PlugInName, command, component_class, Default,
                    RegisteredServer, Description, Version, ManufacturerId, UpdateOnly)) {
                written = true;
            } else {
                result = false;
            }
        };

        const double scope = runtime::Val(Scope);
        if (scope == 1) {
            // Scope 1 needs the root's object server; without it the catch returns False with -37.
            if (!root->ObjectServer) {
                throw runtime::AutomationError(runtime::err::ObjectNotSet,
                                               "Object variable or With block variable not set", "KD_PlugIn");
            }
            add(root->ObjectServer->ComponentApps());
        } else if (scope == 2) {
            add(system->ComponentApps());
        } else if (scope == 3 || scope == 4) {
            // The filter is on unless UpdateOnly, so an update reaches every template the INI
            // names, installed or not.
            ReadLnsRegistration20(!UpdateOnly);
            const auto network_templates = system->TemplateLibrary()->DeviceTemplates();
            const auto targets = DeviceTemplates();
            for (int32_t i = 1; i <= targets->Count(); ++i) {
                const auto target = targets->Item(i);
                const auto found = TemplateOf(target->ProgramId, network_templates);
                // A template missing from the network is skipped and does not turn the result
                // False.
                if (!found) continue;
                if (scope == 3) {
                    add(found->ComponentApps());
                    continue;
                }
                const auto objects = found->Interface()->LonMarkObjects();
                for (int32_t j = 1; j <= target->LonmarkObjects->Count(); ++j) {
                    // The INI numbers LonMark objects as the collection counts them, from 1.
                    add(objects->Item(int32_t{target->LonmarkObjects->Item(j)->RegIndex})->ComponentApps());
                }
            }
        }
        // True when at least one entry was written, even if others failed.
        registered_ = written;
        // The register entry is written even when some adds failed.
        AddRegisterCommandEntry(system);
        // 0 when every add succeeded, -13 otherwise.
        RegResult = result ? 0 : -13;
        // Committed only after all writes and the register entry, so everything lands in one
        // commit.
        system->CommitTransaction();
        return result;
    } catch (const std::exception&) {
        // What was written stays; a transaction someone else opened is theirs to end.
        if (started && system && system->InTransaction()) system->CommitTransaction();
        // Partial writes stay committed, and registered_ reflects them.
        registered_ = written;
        RegResult = -37;
        return false;
    }
}
