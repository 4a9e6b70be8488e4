// A program that network tools start for a component application entry, served out of process:
// it writes every call it gets, one line each, to the file named by TORVA_LNSUTILS_SERVER_LOG.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/automation/class_table.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/remote.h"

namespace {

// The same ProgId and class id are used for the in-process class table and for the /regserver
// registration.
constexpr const char* kProgId = "TorvaLnsUtilsTest.Application";
constexpr const char* kClassId = "{5D0C9E1A-7B42-4C1E-9F3A-2B6D8E4C1A09}";

// The file is opened in append mode for each line, so the log grows across calls and processes;
// without the variable nothing is written.
void Record(const std::string& line) {
    if (const char* file = std::getenv("TORVA_LNSUTILS_SERVER_LOG")) std::ofstream(file, std::ios::app) << line << "\n";
}

class Application : public automation::DispatchTable {
public:
    // Both properties read back as an empty Variant; only their writes are recorded, as
    // "NetworkName=…" and "Visible=True" or "Visible=False".
    Application() {
        using runtime::Variant;
        AddProperty(
            "NetworkName", 1, [](auto) { return Variant(); },
            [](auto, const Variant& v) { Record("NetworkName=" + v.ToString()); });
        AddProperty(
            "Visible", 2, [](auto) { return Variant(); },
            [](auto, const Variant& v) { Record(std::string("Visible=") + (v.ToBool() ? "True" : "False")); });
        // The third argument is written in brackets, so an empty command text still shows as "[]"
        // in the log.
        AddMethod("SendCommand", 3, [](auto args) {
            Record("SendCommand " + automation::Argument(args, 0).ToString() + " " +
                   automation::Argument(args, 1).ToString() + " [" + automation::Argument(args, 2).ToString() + "]");
            return Variant();
        });
    }
};

}  // namespace

int main(int argc, char** argv) {
    automation::RegisterClass(kProgId, kClassId, [] { return std::make_shared<Application>(); });
    // Without arguments `first` is empty and matches neither switch, so the program exits with 2.
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "/regserver") {
        // The path of the running executable is resolved through /proc/self/exe, so it is
        // registered under its real, absolute name.
        automation::remote::RegisterServer(kProgId, kClassId, std::filesystem::canonical("/proc/self/exe").string());
        return 0;
    }
    if (first == automation::remote::kServerSwitch && argc > 2) {
        // argv[2] is read with atoi, so a non-numeric value becomes 0. Exit code 1 reports a bad
        // message and 0 any other end of the server.
        const auto why = automation::remote::RunServer(std::atoi(argv[2]), {});
        return why == automation::remote::ServerEnd::BadMessage ? 1 : 0;
    }
    return 2;
}
