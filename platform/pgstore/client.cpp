#include "platform/pgstore/client.h"

#include <dlfcn.h>

#include "platform/runtime/errors.h"
#include "platform/runtime/module_folder.h"
#include "platform/store/store.h"

namespace pgstore {

std::filesystem::path ClientModulePath() {
    // A program of the build tree, with this layer linked in, stands apart from the module: it
    // uses the one this build made.
    return runtime::ModuleFile(
        runtime::FolderHolding(reinterpret_cast<const void*>(&ClientModulePath)), kClientModule,
        TORVA_PGSTORE_CLIENT_BUILT);
}

LoadedClient LoadClientModule(const std::filesystem::path& file) {
    // Kept for the life of the process: the table points into it.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* reason = dlerror();
        return {nullptr, reason ? reason : "it cannot be opened"};
    }
    using Entry = const ClientCalls* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(module, kClientEntry));
    if (entry == nullptr) {
        dlclose(module);
        return {nullptr, "it is not the client module of this build (it has no " + std::string(kClientEntry) + ")"};
    }
    const ClientCalls* calls = entry();
    if (calls == nullptr || calls->size != sizeof(ClientCalls)) {
        dlclose(module);
        return {nullptr, "it was built for another version of this program"};
    }
    return {calls, {}};
}

const ClientCalls& Client() {
    static const auto path = ClientModulePath();
    static const LoadedClient loaded = LoadClientModule(path);
    if (loaded.calls == nullptr) {
        throw runtime::AutomationError(
            store::kStoreError,
            "The remote connection modes need the database server's client module, " +
                std::string(kClientModule) + ", which cannot be loaded from " + path.parent_path().string() +
                ": " + loaded.error + ". Install the program again.",
            "store");
    }
    return *loaded.calls;
}

}  // namespace pgstore
