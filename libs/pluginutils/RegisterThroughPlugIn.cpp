// Registration of a plug-in with a 1.0 INI: the program registers its own commands.
#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/cRegResult.h"
#include "libs/pluginutils/shared_objects.h"
#include "platform/automation/class_table.h"
#include "platform/lns/lns.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_case.h"

namespace {

// Each step of the conversation with the program may fail on its own; the outcome shows in
// RegResult alone.
template <class F>
void Step(F&& work) {
    try {
        work();
    } catch (const std::exception&) {
    }
}

}  // namespace

bool KD_PlugIn::RegisterThroughPlugIn() {
    const auto root = Root();
    const auto system = root->GetSystem();
    const auto devices = root->PlugInDevices();
    if (!devices) {
        throw runtime::AutomationError(runtime::err::ObjectNotSet,
                                       "Object variable or With block variable not set", "KD_PlugIn");
    }
    ReadSupportedProgIds10();
    RegResult = 100;
    const std::string supported = runtime::LCase(SupportedProgIds);
    std::string list;
    for (int32_t i = 1; i <= devices->FilteredCount(); ++i) {
        const auto device = devices->FilteredItem(i);
        if (device->PlugInsHasToBeInstalled &&
            supported.find(runtime::LCase(device->ProgramId)) != std::string::npos) {
            list += device->ProgramId + ",";
        }
    }
    if (list.empty()) {
        registered_ = false;
        return true;
    }
    list.pop_back();

    const auto answer = std::make_shared<cRegResult>();
    Step([&] { answer->Let("RegResult", runtime::Variant(int16_t{100})); });
    std::shared_ptr<automation::Dispatch> program;
    Step([&] { program = automation::DispatchOf(runtime::Variant(automation::CreateObject(RegisteredServer))); });
    // A program that could not be created is an object not set for each call that needs it.
    auto app = [&]() -> automation::Dispatch& {
        if (!program) {
            throw runtime::AutomationError(runtime::err::ObjectNotSet,
                                           "Object variable or With block variable not set", "KD_PlugIn");
        }
        return *program;
    };
    Step([&] { app().Let("ProgramIdsToRegister", runtime::Variant(list)); });
    Step([&] { app().Set("RegResult", runtime::Variant(answer)); });
    Step([&] {
        app().Call("SendCommand", {runtime::Variant(int32_t{50}), runtime::Variant(int16_t{3}),
                                      runtime::Variant(system->Name())});
    });
    Step([&] { RegResult = runtime::CInt(answer->Get("RegResult")); });
    program.reset();
    Step([&] { shared_objects::StartRegistration(PlugInFilename, root->GetLanguage()); });
    Step([&] { AddRegisterCommandEntry(system); });
    registered_ = true;
    return RegResult == 0;
}
