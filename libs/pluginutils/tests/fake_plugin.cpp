// A plug-in program as the catalogue sees one: started with "/REG:" and a language, it writes its
// entry into the LNS plug-in registry and ends.
#include <string>
#include <string_view>

#include "libs/utilities/PlugInRegistrar.h"
#include "platform/registry/registry.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string_view(argv[1]).substr(0, 5) != "/REG:") return 2;
    PlugInRegistrar entry;
    entry.ProjectName = "TorvaTestPlugIn";
    entry.ClassName = "Application";
    entry.PlugInName = "Test Plug-in";
    entry.Description = "Test plug-in of the catalogue";
    entry.PlugInVersion = "1.0";
    entry.ScopeText = "3";
    if (!entry.WriteEntry()) return 1;
    registry::WriteValue(registry::Hive::LocalMachine,
                         std::string(PlugInRegistrar::kPlugInsKey) + "\\TorvaTestPlugIn",
                         "StartedWith", argv[1]);
    return 0;
}
