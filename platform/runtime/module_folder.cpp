#include "platform/runtime/module_folder.h"

#include <dlfcn.h>
#include <link.h>

#include <system_error>
#include <vector>

namespace runtime {

std::filesystem::path FolderHolding(const void* address) {
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || map == nullptr) {
        return {};
    }
    // The program itself has no name of its own in the loader's list (it would give the name it
    // was started by, which may be relative or only found on PATH): the kernel knows its file.
    if (map->l_name == nullptr || *map->l_name == '\0') {
        std::error_code error;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::path() : program.parent_path();
    }
    return std::filesystem::path(map->l_name).parent_path();
}

const char* const kModulesFromPrograms = TORVA_MODULES_FROM_PROGRAMS;

std::filesystem::path ModuleFile(const std::filesystem::path& folder,
                                 const std::filesystem::path& file, const char* built) {
    // Without a folder of its own, a bare or relative name would be looked up on the loader's
    // search path or from the working folder.
    if (folder.empty()) return built != nullptr ? built : std::filesystem::path();
    const auto beside = folder / file;
    std::vector<std::filesystem::path> places{
        beside, (folder / kModulesFromPrograms / file).lexically_normal()};
    if (built != nullptr) places.emplace_back(built);
    for (const auto& place : places) {
        std::error_code error;
        if (std::filesystem::exists(place, error)) return place;
    }
    return beside;
}

}  // namespace runtime
