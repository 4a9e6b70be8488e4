/*
 * Keeps the catalogue language in the registry under the catalogue key's Options subkey and caches
 * it in language_, where -1 means not yet read. GetSystem hands out the network's first system.
 * RefreshDeviceList rebuilds the device and plug-in lists and makes this object their parent
 * through shared_from_this, so the object must be owned by a shared_ptr. PlugInIniFileNameOf
 * derives a program's INI name.
 */
#include "libs/pluginutils/KD_AvtPlugIns.h"

#include "libs/pluginutils/shared_objects.h"
#include "libs/utilities/RegistryUtility.h"
#include "platform/lns/lns.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace {

constexpr std::string_view kOptions = "Options";
constexpr std::string_view kLanguage = "Language";

}  // namespace

int16_t KD_AvtPlugIns::KdAvtPlugInLanguage() {
    const std::string text = shared_objects::Registry().ReadString(
        shared_objects::LocalMachine(), kCatalogueKey, kOptions, kLanguage, "0");
    try {
        // Text such as "1000" becomes 1000. Each read also refreshes the cached value.
        language_ = runtime::CInt(runtime::Val(text));
    } catch (const runtime::AutomationError&) {
        // Another program wrote something that is no language code: the documented default.
        language_ = 0;
    }
    return language_;
}

void KD_AvtPlugIns::KdAvtPlugInLanguage(int16_t language) {
    shared_objects::Registry().WriteString(shared_objects::LocalMachine(), kCatalogueKey, kOptions,
                                           kLanguage, std::to_string(language));
    language_ = language;
}

int16_t KD_AvtPlugIns::GetLanguage() {
    // A stored value of -1 leaves the cache looking unread, so the registry is read again on the
    // next call.
    if (language_ == -1) KdAvtPlugInLanguage();
    return language_;
}

std::shared_ptr<lns::System> KD_AvtPlugIns::GetSystem() const {
    if (!Network) {
        // Without a network the call throws ObjectNotSet rather than returning an empty system.
        throw runtime::AutomationError(runtime::err::ObjectNotSet,
                                       "Object variable or With block variable not set",
                                       "KD_AvtPlugIns");
    }
    return Network->Systems()->Item(1);
}

void KD_AvtPlugIns::RefreshDeviceList() {
    // The old lists are released before the new ones are read; devices are built first, then
    // plug-ins, which may start registration of programs.
    devices_.reset();
    devices_ = FillDeviceObjects();
    devices_->SetParent(shared_from_this());
    plugins_.reset();
    plugins_ = FillPlugInObjects(*this);
    plugins_->SetParent(shared_from_this());
}

std::string PlugInIniFileNameOf(std::string_view program) {
    const size_t name_start = program.find_last_of("\\/");
    const size_t dot = program.rfind('.');
    // A dot that lies before the last separator belongs to a folder name. For example, "a.d\\tool"
    // becomes "a.d\\tool.ini", while "a\\tool.exe" becomes "a\\tool.ini".
    if (dot == std::string_view::npos || (name_start != std::string_view::npos && dot < name_start)) {
        return std::string(program) + ".ini";
    }
    return std::string(program.substr(0, dot + 1)) + "ini";
}
