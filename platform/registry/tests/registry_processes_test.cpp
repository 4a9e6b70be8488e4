// The registry file is shared by the plug-ins, the registration library and the tools, which
// run as separate processes. These tests fork real processes; each child opens the registry
// itself, reports by its exit status and leaves with _exit so that nothing of the parent's
// test run happens twice.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/registry/tests/registry_home.h"

namespace {

using registry::Hive;

pid_t Spawn(const std::function<bool()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
            ok = false;
        }
        _exit(ok ? 0 : 1);
    }
    return pid;
}

void ExpectSucceeded(pid_t pid) {
    ASSERT_GT(pid, 0) << "fork failed";
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "child ended abnormally, status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

class RegistryProcesses : public RegistryHome {};

TEST_F(RegistryProcesses, AValueWrittenByOneProcessIsReadByAnother) {
    ExpectSucceeded(Spawn([] {
        registry::WriteValue(Hive::LocalMachine, "SOFTWARE\\TORVA\\PlugIns\\Options", "Language",
                             "1000");
        return true;
    }));
    EXPECT_EQ(registry::ReadString(Hive::LocalMachine, "SOFTWARE\\TORVA\\PlugIns\\Options",
                                   "Language", "0"),
              "1000");

    registry::WriteValue(Hive::LocalMachine, "SOFTWARE\\TORVA\\PlugIns\\Options", "Language", "0");
    ExpectSucceeded(Spawn([] {
        return registry::ReadString(Hive::LocalMachine, "software\\torva\\plugins\\options",
                                    "language", "missing") == "0";
    }));
}

TEST_F(RegistryProcesses, FourProcessesWritingAtOnceLoseNoValue) {
    constexpr int kProcesses = 4;
    constexpr int kValues = 1000;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        children.push_back(Spawn([p] {
            for (int i = 0; i < kValues; ++i) {
                // All processes also write the same shared key, so that they contend for it.
                registry::WriteValue(Hive::LocalMachine, "SOFTWARE\\Load\\Shared",
                                     "p" + std::to_string(p) + "_" + std::to_string(i),
                                     std::to_string(i));
            }
            return true;
        }));
    }
    for (pid_t child : children) ExpectSucceeded(child);

    auto names = registry::ValueNames(Hive::LocalMachine, "SOFTWARE\\Load\\Shared");
    EXPECT_EQ(names.size(), static_cast<size_t>(kProcesses * kValues));
    for (int p = 0; p < kProcesses; ++p) {
        EXPECT_EQ(registry::ReadString(Hive::LocalMachine, "SOFTWARE\\Load\\Shared",
                                       "p" + std::to_string(p) + "_999", ""),
                  "999");
    }
}

}  // namespace
