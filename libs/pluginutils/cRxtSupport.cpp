/*
 * Keeps the choice between the single device configuration application and the individual plug-in
 * programs as the RxtSupport value under the catalogue key in HKEY_LOCAL_MACHINE. Enable and
 * disable write that value first and then act: enable clears other entries under the LNS plug-in
 * key and starts the configuration application's self-registration, while disable refreshes a new
 * catalogue root. cRxtSupportObject gives late-bound clients the four functions by name and
 * number, and every bit of shared state lives in the registry.
 */
#include "libs/pluginutils/cRxtSupport.h"

#include <string>
#include <vector>

#include "libs/pluginutils/KD_AvtPlugIns.h"
#include "libs/pluginutils/M_Registry.h"
#include "libs/pluginutils/shared_objects.h"
#include "libs/pluginutils/text_chars.h"
#include "libs/utilities/FileUtility.h"
#include "libs/utilities/RegistryUtility.h"
#include "platform/runtime/text_case.h"

namespace cRxtSupport {

namespace {

constexpr std::string_view kLcaKey = "Software\\LonWorks\\LCA\\Plug-Ins";

void Record(std::string_view value) {
    shared_objects::Registry().WriteString(shared_objects::LocalMachine(),
                                           KD_AvtPlugIns::kCatalogueKey, "", kValueName, value);
}

}  // namespace

// The value is recorded before the file check, so the switch reads as on even when the
// configuration application is missing. The root is made only to supply the language.
void KdRxtSupportEnable() {
    Record("1");
    KdRxtRemoveKivonPlugInRegEntries();
    const std::string program = M_Registry::GetLocalServerPath(kDevConfigProgId);
    if (!shared_objects::Files().FileExists(program)) return;
    auto root = std::make_shared<KD_AvtPlugIns>();
    shared_objects::StartRegistration(program, root->GetLanguage());
}

void KdRxtSupportDisable() {
    Record("0");
    auto root = std::make_shared<KD_AvtPlugIns>();
    root->RefreshDeviceList();
}

bool KdRxtSupportEnabled() {
    return shared_objects::Registry().ReadString(shared_objects::LocalMachine(),
                                                 KD_AvtPlugIns::kCatalogueKey, "", kValueName,
                                                 "0") == "1";
}

void KdRxtRemoveKivonPlugInRegEntries() {
    auto& reg = shared_objects::Registry();
    const auto hklm = shared_objects::LocalMachine();
    const std::string dev_config = runtime::LCase(kDevConfigProgId);
    std::vector<std::string> collected;
    RegistryUtility::SubkeyEnumeration walk;
    // Keys are collected during the walk and deleted only afterwards, so the enumeration never
    // runs over subkeys that are being removed.
    for (std::string key = reg.FirstSubkey(hklm, kLcaKey, walk); !key.empty();
         key = reg.NextSubkey(walk)) {
        const std::string server = runtime::LCase(reg.ReadString(hklm, kLcaKey, key, "", ""));
        // An entry whose default value is absent reads as empty, fails the prefix test and is
        // kept.
        if (text_chars::LeftChars(server, 5) == "kivon" && server != dev_config) {
            collected.push_back(key);
        }
    }
    for (const auto& key : collected) reg.DeleteKey(hklm, std::string(kLcaKey) + "\\" + key);
}

}  // namespace cRxtSupport

cRxtSupportObject::cRxtSupportObject() {
    // Wraps each void operation as a method that returns an empty Variant; number 3 needs its own
    // entry because it returns a flag.
    auto operation = [this](const char* name, automation::DispId id, void (*run)()) {
        AddMethod(name, id, [run](auto) {
            run();
            return runtime::Variant();
        });
    };
    operation("KdRxtSupportEnable", 1, &cRxtSupport::KdRxtSupportEnable);
    operation("KdRxtSupportDisable", 2, &cRxtSupport::KdRxtSupportDisable);
    AddMethod("KdRxtSupportEnabled", 3, [](auto) { return runtime::Variant(cRxtSupport::KdRxtSupportEnabled()); });
    operation("KdRxtRemoveKivonPlugInRegEntries", 4, &cRxtSupport::KdRxtRemoveKivonPlugInRegEntries);
}
