// Key paths, value names and values come from INI files, command lines and other programs.
// Whatever they hold, the registry answers with a value, a default or an AutomationError, and
// what it stores under a path reads back under the same path in any letter case.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/registry/key_path.h"
#include "platform/registry/registry.h"
#include "platform/runtime/errors.h"

namespace {

// Input: key path, value name and value separated by NUL bytes; the first byte picks the hive.
struct Input {
    registry::Hive hive = registry::Hive::LocalMachine;
    std::string key, name, value;
};

Input Split(const uint8_t* data, size_t size) {
    Input in;
    if (size == 0) return in;
    in.hive = (data[0] & 1) ? registry::Hive::ClassesRoot : registry::Hive::LocalMachine;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string* fields[] = {&in.key, &in.name, &in.value};
    for (std::string* field : fields) {
        size_t end = rest.find('\0');
        *field = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return in;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string home = std::filesystem::temp_directory_path() / "torva-fuzz-XXXXXX";
    static const bool ready = [] {
        if (mkdtemp(home.data()) == nullptr) return false;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(home, ignored);
        });
        return setenv("TORVA_HOME", home.c_str(), 1) == 0;
    }();
    if (!ready) std::abort();

    Input in = Split(data, size);
    bool valid = true;
    try {
        registry::ParseKeyPath(in.key);
    } catch (const runtime::AutomationError&) {
        valid = false;
    }
    try {
        registry::WriteValue(in.hive, in.key, in.name, in.value);
        if (!valid) std::abort();
        auto back = registry::ReadValue(in.hive, registry::FoldCase(in.key), in.name);
        if (!back || *back != in.value) std::abort();
        registry::Subkeys(in.hive, in.key);
        registry::ValueNames(in.hive, in.key);
        registry::DeleteValue(in.hive, in.key, in.name);
        if (registry::ReadValue(in.hive, in.key, in.name)) std::abort();
        registry::DeleteKey(in.hive, in.key);
    } catch (const runtime::AutomationError&) {
        // Refused paths and first-level keys end here; that is the expected answer.
    }
    return 0;
}
