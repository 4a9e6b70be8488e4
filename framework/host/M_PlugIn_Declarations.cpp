/*
 * Defines the shared host state declared in the header, along with the helpers that fill and clear
 * it. CommandTable indexes slots 1 to 4 directly, with element 0 unused; any other index raises
 * subscript-out-of-range. SetLonMarkObjectCommand fills one slot from resource texts.
 * ReleaseObjects drops the device-layer and utility objects when the program ends. Reset returns
 * every global, including the LNS chain and the LMO names, to its starting value.
 */
#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"

#include "framework/host/M_PlugIn_LMO_Names.h"
#include "libs/splash/VQ_SplScr.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace M_PlugIn_Declarations {

// Example: slot 4 reads slots_[4], the last of five elements; slot 0 or 5 raises before indexing.
PlugInCommand& CommandTable::operator()(int slot) {
    if (slot < 1 || slot > kCommandSlots) runtime::Raise(runtime::err::SubscriptOutOfRange);
    return slots_[static_cast<size_t>(slot)];
}

const PlugInCommand& CommandTable::operator()(int slot) const {
    if (slot < 1 || slot > kCommandSlots) runtime::Raise(runtime::err::SubscriptOutOfRange);
    return slots_[static_cast<size_t>(slot)];
}

// Set by CreateUtilityObjects during InitApp, except gobjDocumentViewer; ReleaseObjects and Reset
// empty them.
std::shared_ptr<VQ_SplScr> gobjSplash;
std::shared_ptr<VQ_ErrMng> gobjErrMng;
std::shared_ptr<FileUtility> gobjFileUtility;
std::shared_ptr<VQ_KbdUtl> gobjKbdUtl;
std::shared_ptr<LnsPathParser> gobjLnsPathParser;
std::shared_ptr<LnsConnector> gobjLnsConnector;
std::shared_ptr<PlugInRegistrar> gobjPlugInRegistrar;
std::shared_ptr<StringTokenizer> gobjStringTokenizer;
std::shared_ptr<VQ_IniFil> gobjIniFile;
std::shared_ptr<RegistryUtility> gobjRegistryUtility;
std::shared_ptr<FormUtility> gobjFormUtility;
std::shared_ptr<SpareUtility> gobjSpareUtility;
std::shared_ptr<AboutWindow> gobjAboutWindow;
std::shared_ptr<ExtensionStore> gobjExtensionStore;
std::shared_ptr<DocumentViewer> gobjDocumentViewer;

// Filled as the session opens the chain; Reset empties it, while ReleaseObjects leaves it alone.
std::shared_ptr<lns::ObjectServer> gobjObjectServer;
std::shared_ptr<lns::Networks> gobjNetworks;
std::shared_ptr<lns::Network> gobjNetwork;
std::shared_ptr<lns::Systems> gobjSystems;
std::shared_ptr<lns::System> gobjSystem;
std::shared_ptr<lns::Subsystems> gobjSubsystems;
std::shared_ptr<lns::Subsystem> gobjSubsystem;
std::shared_ptr<lns::AppDevices> gobjAppDevices;
std::shared_ptr<lns::AppDevice> gobjAppDevice;
std::shared_ptr<lns::LonMarkObjects> gobjLonMarkObjects;
std::shared_ptr<lns::LonMarkObject> gobjLonMarkObject;
std::shared_ptr<lns::DeviceTemplate> gobjDeviceTemplate;

bool gblnCommunicationFailed = false;
std::string gstrProgramIdsToRegister;
std::shared_ptr<automation::Dispatch> gobjRegResult;

std::shared_ptr<cConfiguration> gobjConfiguration;
std::shared_ptr<cMonitoring> gobjMonitoring;

int16_t gintPageIndex = 0;
std::string gstrAppDocPath;
std::string gstrHelpFilePath;
std::string gstrVersion;
std::string gstrManufacturerName;

// InitApp sets this back to false at each start.
bool gblnEnding = false;
bool gblnUnregister = false;
bool gblnRemote = false;
std::string gstrNetworkInterfaceName;
bool gblnObjectsByTool = false;
bool gblnParametersChanged = false;

CommandTable gudtCommands;

// Assigns the whole slot, so anything set on it earlier is replaced.
void SetLonMarkObjectCommand(int Slot, int32_t CommandId, int16_t NameText, int16_t DescriptionText) {
    // Class id and scope used for every LonMark object command; Register writes slot 1's scope.
    constexpr int16_t kLonMarkObject = 28;
    constexpr int16_t kEachObjectOfEachTemplate = 4;
    gudtCommands(Slot) = {true, CommandId, kLonMarkObject, kEachObjectOfEachTemplate,
                          M_Resources::gLoadResString(NameText, 1), M_Resources::gLoadResString(DescriptionText, 1)};
}
// Starts with no mode; the session code treats mode 1 differently when the device is not
// accessible.
int32_t glngCommandMode = kModeNone;

std::shared_ptr<cTabStrips> gobjTabStrips;
std::shared_ptr<forms::TabStrip> gobjCurrentTabStrip;

void ReleaseObjects() {
    // Objects the device layer made go first: they may still refer to the chain and utilities.
    gobjTabStrips.reset();
    gobjCurrentTabStrip.reset();
    gobjConfiguration.reset();
    gobjMonitoring.reset();

    // The splash is a window of its own: shown while a command registers the plug-in, it would
    // otherwise stay loaded after its object is gone, and the program would wait for it forever.
    if (gobjSplash) runtime::ResumeNext([] { gobjSplash->VqSplashHide(); });
    // Utilities go in creation order, so the error manager goes right after the splash; nothing
    // after this point can report through it.
    gobjSplash.reset();
    gobjErrMng.reset();
    gobjFileUtility.reset();
    gobjKbdUtl.reset();
    gobjLnsPathParser.reset();
    gobjLnsConnector.reset();
    gobjPlugInRegistrar.reset();
    gobjStringTokenizer.reset();
    gobjIniFile.reset();
    gobjRegistryUtility.reset();
    gobjFormUtility.reset();
    gobjSpareUtility.reset();
    gobjAboutWindow.reset();
    gobjExtensionStore.reset();
    gobjDocumentViewer.reset();
}

// ReleaseObjects runs first, then the chain is dropped from the template up to the object server,
// the reverse of the header's order.
void Reset() {
    ReleaseObjects();

    gobjDeviceTemplate.reset();
    gobjLonMarkObject.reset();
    gobjLonMarkObjects.reset();
    gobjAppDevice.reset();
    gobjAppDevices.reset();
    gobjSubsystem.reset();
    gobjSubsystems.reset();
    gobjSystem.reset();
    gobjSystems.reset();
    gobjNetwork.reset();
    gobjNetworks.reset();
    gobjObjectServer.reset();

    // Flags and texts go back to the initial values given in their definitions above.
    gblnCommunicationFailed = false;
    gstrProgramIdsToRegister.clear();
    gobjRegResult.reset();
    gintPageIndex = 0;
    gstrAppDocPath.clear();
    gstrHelpFilePath.clear();
    gstrVersion.clear();
    gstrManufacturerName.clear();
    gblnEnding = false;
    gblnUnregister = false;
    gblnRemote = false;
    gstrNetworkInterfaceName.clear();
    gblnObjectsByTool = false;
    gblnParametersChanged = false;
    // A fresh table: every slot disabled, with zero ids and empty texts.
    gudtCommands = CommandTable{};
    glngCommandMode = kModeNone;

    // Also clears the device and LonMark object names used in the caption.
    M_PlugIn_LMO::gstrDeviceName.clear();
    M_PlugIn_LMO::gstrLonMarkObjectName.clear();
}

}  // namespace M_PlugIn_Declarations
