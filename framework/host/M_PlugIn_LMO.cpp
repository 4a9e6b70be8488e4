#include "framework/host/M_PlugIn_LMO.h"

#include "framework/host/M_LNS_Utilities.h"
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/host/PlugInProgram.h"
#include "framework/host/host_steps.h"
#include "libs/errmng/VQ_ErrMng.h"
#include "libs/inifile/vq_inifil.h"
#include "libs/splash/VQ_SplScr.h"
#include "libs/utilities/LnsConnector.h"
#include "libs/utilities/LnsPathParser.h"
#include "libs/utilities/StringTokenizer.h"
#include "platform/forms/form.h"
#include "platform/forms/ui_services.h"
#include "platform/lns/device.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/lns/network_db.h"
#include "platform/lns/object.h"

using namespace M_PlugIn_Declarations;

namespace M_PlugIn_LMO {

namespace {

constexpr int16_t kProjectNotOpened = 1436;
constexpr int16_t kIniConsistencyError = 1437;
constexpr int16_t kDeviceNotAccessible = 1491;
constexpr int16_t kServerNotOpened = 1508;

void Message(int16_t id, int32_t style, const std::string& fill = {},
             const std::string& reason = {}) {
    std::string text = M_Resources::gLoadResString(id);
    if (!fill.empty()) text = gobjStringTokenizer->FillPlaceholders(text, {runtime::Variant(fill)});
    if (!reason.empty()) text += "\n\n" + reason;
    forms::MsgBox(text, style, GetCaptionText());
}

void HideSplash() {
    if (gobjSplash) gobjSplash->VqSplashHide();
}

// Device and LonMark object not supported (or not there): the chain is closed before the user
// reads why.
void FailIniCheck() {
    host::SplashStatus(M_Resources::gLoadResString(1507));
    host::CloseChain();
    Message(kIniConsistencyError, forms::msgbox::Critical);
    HideSplash();
    host::EndProgram();
}

template <class T>
std::shared_ptr<T> As(const runtime::ObjectRef& object) {
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (!typed) runtime::Raise(runtime::err::ObjectNotSet);
    return typed;
}

// The subsystem, the device and its LonMark object the command names, and the device's template.
// These are a few dozen small reads: they are made from one snapshot of the network, so that the
// database takes its read lock once for them, not once per read. The set ends before any message.
bool FindDevice(const std::string& subsystem_path) {
    const auto read = lns::ReadSetOf(gobjNetwork.get());
    if (!gobjLnsConnector->FindSubsystem(gobjSubsystems, subsystem_path, gobjSubsystem, gobjAppDevices)) {
        return false;
    }
    if (!gobjIniFile->VqIniCheckLmos10(gobjAppDevices, gstrDeviceName, gstrLonMarkObjectName, gobjAppDevice,
                                       gobjLonMarkObjects, gobjLonMarkObject)) {
        return false;
    }
    gobjDeviceTemplate = gobjAppDevice->DeviceTemplate();
    return true;
}

}  // namespace

std::string GetCaptionText() { return gstrDeviceName + " / " + gstrLonMarkObjectName; }

void SetWindowCaption() {
    const auto& program = host::Program();
    const std::string caption = GetCaptionText();
    if (program.MainWindow) {
        if (auto window = program.MainWindow()) window->SetCaption(caption);
    }
    if (program.SetLoggerCaption) program.SetLoggerCaption(caption);
}

void OpenSession(std::string& ObjectName, int32_t ConnectionMode) {
    const auto& program = host::Program();
    gobjSplash->VqSplashShow();
    gobjSplash->VqSplashProgressBarVisible(false);

    std::string network, system, subsystem_path;
    int16_t count = 0;
    gobjLnsPathParser->SplitObjectPath(ObjectName, network, system, subsystem_path, gstrDeviceName,
                                       gstrLonMarkObjectName, count);

    if (!gobjLnsConnector->OpenObjectServer(gobjObjectServer, ConnectionMode, gobjNetworks)) {
        // Why (no server set up, none answers, the login refused) follows the message, so that
        // the user can put it right; it goes to the log for support as well.
        const std::string& why = gobjLnsConnector->LastFailure();
        if (!why.empty() && gobjErrMng) gobjErrMng->VqWriteLogfile(why);
        Message(kServerNotOpened, forms::msgbox::Exclamation, program.ProductName, why);
        return host::EndProgram();
    }
    if (!gobjLnsConnector->OpenNetwork(gobjNetworks, network, gblnRemote, gobjNetwork, gobjSystems,
                                       gobjSystem, gobjSubsystems)) {
        Message(kProjectNotOpened, forms::msgbox::Critical);
        HideSplash();
        return host::EndProgram();
    }
    if (!FindDevice(subsystem_path)) return FailIniCheck();
    host::SplashStatus(M_Resources::gLoadResString(1501, 3));

    const bool accessible = M_LNS_Utilities::DeviceIsAccessible(nullptr, true);
    if (!accessible && glngCommandMode != 1) return EndForInaccessibleDevice(M_LNS_Utilities::LastTestFailure());
    if (program.HideMenuTools) program.HideMenuTools(glngCommandMode);
    if (program.SetPagesForMode) program.SetPagesForMode(glngCommandMode);
    if (program.Display) program.Display();
}

void EndForInaccessibleDevice(const std::string& Reason) {
    HideSplash();
    Message(kDeviceNotAccessible, forms::msgbox::Exclamation, {}, Reason);
    host::EndProgram();
}

void AttachToToolObject() {
    gobjLonMarkObjects = As<lns::LonMarkObjects>(gobjLonMarkObject->Parent());
    gobjAppDevice = As<lns::AppDevice>(M_LNS_Utilities::FindParentByClassId(gobjLonMarkObject, lns::class_id::AppDevice));
    gobjDeviceTemplate = gobjAppDevice->DeviceTemplate();
    gobjNetwork = As<lns::Network>(M_LNS_Utilities::FindParentByClassId(gobjAppDevice, lns::class_id::Network));
    gobjSystem = gobjNetwork->Systems()->Item(1);
    gobjAppDevices = As<lns::AppDevices>(
        automation::DispatchOf(runtime::Variant(gobjSystem->Subsystems()->Item(1)))->Get("AppDevices").ToObject());
    // The caption names the tool's objects, as it names those of an object path.
    gstrDeviceName = gobjAppDevice->Name();
    gstrLonMarkObjectName = gobjLonMarkObject->Name();
    if (host::Program().Display) host::Program().Display();
}

}  // namespace M_PlugIn_LMO
