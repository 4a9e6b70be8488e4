#include "libs/lnsutils/M_LmResServer.h"

#include <unistd.h>

#include <atomic>
#include <exception>
#include <filesystem>
#include <string>

#include "libs/utilities/RegistryUtility.h"
#include "platform/process/process.h"
#include "platform/registry/hive.h"

namespace M_LmResServer {
namespace {

bool IsExecutableFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec) && access(path.c_str(), X_OK) == 0;
}

// The server program is started at most once per process: a server that does not come up is
// not started again and again by every look-up.
void StartServerOnce() {
    static std::atomic<bool> started = false;
    if (started.exchange(true)) return;
    try {
        static thread_local const RegistryUtility registry;
        const std::string path =
            registry.ReadString(registry::kHkeyLocalMachine, kServerKey, kServerSubkey, kServerPathValue, "");
        if (IsExecutableFile(path)) process::Start(path, {});
    } catch (const std::exception&) {
    }
}

}  // namespace

bool GetResourceCatalogue(std::shared_ptr<lns::ResourceCatalog>& catalogue) {
    if (auto running = lns::RunningResourceCatalog()) {
        catalogue = std::move(running);
        return true;
    }
    StartServerOnce();
    if (auto running = lns::RunningResourceCatalog()) catalogue = std::move(running);
    return catalogue != nullptr;
}

}  // namespace M_LmResServer
