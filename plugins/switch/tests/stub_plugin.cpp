// A plug-in program of the family as small as the start of a channel's plug-in needs: "/regserver"
// registers and marks its class as the host does; started as an automation server, it writes
// every property its client sets and every command it sends, one line each, to the file named
// by TORVA_STUB_PLUGIN_LOG.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "framework/host/family_plugins.h"
#include "platform/automation/class_table.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/remote.h"

namespace {

constexpr const char* kProgId = "TorvaStubPlugIn.Application";
constexpr const char* kClassId = "{8C1D2B6E-0F47-4A93-9E35-62B7D4A1C0F9}";

void Record(const std::string& line) {
    if (const char* log = std::getenv("TORVA_STUB_PLUGIN_LOG")) std::ofstream(log, std::ios::app) << line << "\n";
}

class RecordingPlugIn : public automation::DispatchTable {
public:
    RecordingPlugIn() {
        using runtime::Variant;
        automation::DispId id = 1;
        for (const char* name : {"NetworkInterfaceName", "Remote", "NetworkName", "Visible"}) {
            AddProperty(name, id++, [](auto) { return Variant(); },
                        [name](auto, const Variant& value) { Record(std::string(name) + "=" + value.ToString()); });
        }
        AddMethod("SendCommand", id++, [](std::span<Variant> args) {
            std::string line = "SendCommand";
            for (const auto& arg : args) line += " " + arg.ToString();
            Record(line);
            return Variant();
        });
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "/regserver") {
        automation::remote::RegisterServer(kProgId, kClassId, std::filesystem::read_symlink("/proc/self/exe").string());
        host::MarkFamilyPlugIn(kClassId);
        return 0;
    }
    if (first == automation::remote::kServerSwitch && argc > 2) {
        automation::RegisterClass(kProgId, kClassId, [] { return std::make_shared<RecordingPlugIn>(); });
        return automation::remote::RunServer(std::atoi(argv[2]), {}) == automation::remote::ServerEnd::BadMessage ? 1 : 0;
    }
    return 2;
}
