#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/lns/collection.h"
#include "platform/lns/lns.h"

// The host state that every part of a plug-in program shares: one copy per running program,
// read and written on the user-interface thread only. Objects are shared references; "set to
// nothing" is reset().

class VQ_ErrMng;
class VQ_SplScr;
class VQ_KbdUtl;
class VQ_IniFil;
class FileUtility;
class LnsPathParser;
class LnsConnector;
class PlugInRegistrar;
class StringTokenizer;
class RegistryUtility;
class FormUtility;
class SpareUtility;
class AboutWindow;
class DocumentViewer;
class ExtensionStore;

// Defined by the layers above the host (the parameter model, the window frame and the device
// layer); the host only holds and releases them.
class cConfiguration;
class cMonitoring;
class cTabStrips;

namespace forms {
class TabStrip;
}

// One slot of the command table. A slot that is not enabled is never matched nor registered.
struct PlugInCommand {
    bool Enabled = false;
    int32_t CommandId = 0;
    int16_t ClassId = 0;
    int16_t Scope = 0;
    std::string Name;         // already in the current language
    std::string Description;  // already in the current language
};

namespace M_PlugIn_Declarations {

// Mode values besides the slot numbers 1 to 4.
inline constexpr int32_t kModeNone = 0;
inline constexpr int32_t kModeStandalone = 100;
inline constexpr int kCommandSlots = 4;

// The command table, slots 1 to 4 (element 0 is unused so that slot numbers index it).
class CommandTable {
public:
    PlugInCommand& operator()(int slot);
    const PlugInCommand& operator()(int slot) const;
    PlugInCommand& operator[](int slot) { return (*this)(slot); }
    const PlugInCommand& operator[](int slot) const { return (*this)(slot); }

private:
    std::array<PlugInCommand, kCommandSlots + 1> slots_{};
};

// Utility objects, created by InitApp in the order of their creation.
extern std::shared_ptr<VQ_SplScr> gobjSplash;
extern std::shared_ptr<VQ_ErrMng> gobjErrMng;
extern std::shared_ptr<FileUtility> gobjFileUtility;
extern std::shared_ptr<VQ_KbdUtl> gobjKbdUtl;
extern std::shared_ptr<LnsPathParser> gobjLnsPathParser;
extern std::shared_ptr<LnsConnector> gobjLnsConnector;
extern std::shared_ptr<PlugInRegistrar> gobjPlugInRegistrar;
extern std::shared_ptr<StringTokenizer> gobjStringTokenizer;
extern std::shared_ptr<VQ_IniFil> gobjIniFile;
extern std::shared_ptr<RegistryUtility> gobjRegistryUtility;
extern std::shared_ptr<FormUtility> gobjFormUtility;
extern std::shared_ptr<SpareUtility> gobjSpareUtility;
extern std::shared_ptr<AboutWindow> gobjAboutWindow;
extern std::shared_ptr<ExtensionStore> gobjExtensionStore;
extern std::shared_ptr<DocumentViewer> gobjDocumentViewer;  // created on first use by the frame

// The LNS object chain, from the object server down to the device template.
extern std::shared_ptr<lns::ObjectServer> gobjObjectServer;
extern std::shared_ptr<lns::Networks> gobjNetworks;
extern std::shared_ptr<lns::Network> gobjNetwork;
extern std::shared_ptr<lns::Systems> gobjSystems;
extern std::shared_ptr<lns::System> gobjSystem;
extern std::shared_ptr<lns::Subsystems> gobjSubsystems;
extern std::shared_ptr<lns::Subsystem> gobjSubsystem;
extern std::shared_ptr<lns::AppDevices> gobjAppDevices;
extern std::shared_ptr<lns::AppDevice> gobjAppDevice;
extern std::shared_ptr<lns::LonMarkObjects> gobjLonMarkObjects;
extern std::shared_ptr<lns::LonMarkObject> gobjLonMarkObject;
extern std::shared_ptr<lns::DeviceTemplate> gobjDeviceTemplate;

extern bool gblnCommunicationFailed;
extern std::string gstrProgramIdsToRegister;
// The tool's result object of a registration; it offers an Integer property "RegResult".
extern std::shared_ptr<automation::Dispatch> gobjRegResult;

extern std::shared_ptr<cConfiguration> gobjConfiguration;
extern std::shared_ptr<cMonitoring> gobjMonitoring;

extern int16_t gintPageIndex;
extern std::string gstrAppDocPath;
extern std::string gstrHelpFilePath;
extern std::string gstrVersion;
extern std::string gstrManufacturerName;

extern bool gblnEnding;
extern bool gblnUnregister;
extern bool gblnRemote;
extern std::string gstrNetworkInterfaceName;
extern bool gblnObjectsByTool;
extern bool gblnParametersChanged;

extern CommandTable gudtCommands;
// Enables slot `Slot` for command `CommandId` on the LonMark objects (class 28) of each device
// template (scope 4), named and described by the texts `NameText` and `DescriptionText` in the
// current language.
void SetLonMarkObjectCommand(int Slot, int32_t CommandId, int16_t NameText, int16_t DescriptionText);
extern int32_t glngCommandMode;

extern std::shared_ptr<cTabStrips> gobjTabStrips;
extern std::shared_ptr<forms::TabStrip> gobjCurrentTabStrip;

// Releases the objects the device layer made, then the utility objects, in that order: the first
// may still refer to the others.
void ReleaseObjects();

// Back to the state of a program that has not started: every object released, every text
// empty, every number 0, every flag False, the command table empty. For tests.
void Reset();

}  // namespace M_PlugIn_Declarations
