#include "platform/pgstore/client.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/temp_home.h"

namespace {

TEST(ClientModule, TheBuiltModuleGivesTheCallsOfTheClientLibrary) {
    const auto path = pgstore::ClientModulePath();
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    EXPECT_EQ(path.filename(), pgstore::kClientModule);
    const auto loaded = pgstore::LoadClientModule(path);
    ASSERT_NE(loaded.calls, nullptr) << loaded.error;

    // A call through the table reaches the library itself.
    char* error = nullptr;
    PQconninfoOption* options = loaded.calls->conninfoParse("host=dbserver port=6543", &error);
    ASSERT_NE(options, nullptr);
    std::string port;
    for (auto* option = options; option->keyword; ++option) {
        if (std::string(option->keyword) == "port" && option->val) port = option->val;
    }
    loaded.calls->conninfoFree(options);
    EXPECT_EQ(port, "6543");
    // The layer's own calls use the same module, loaded once.
    EXPECT_EQ(&pgstore::Client(), loaded.calls);
}

// A file in the module's place that is not the module: the remote modes get a reason, the
// program goes on.
TEST(ClientModule, AFileThatIsNotTheModuleIsRefusedWithAReason) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "empty.so");
    std::ofstream(dir.path() / "text.so") << std::string(20, '-') + " this file is no library at all " + std::string(20, '-') + "\n";
    std::filesystem::create_directory(dir.path() / "folder.so");
    // A real library that is not ours: the C++ library this test runs on.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<const void*>(&std::terminate), &info), 0);
    const std::filesystem::path other_library = info.dli_fname;

    struct Case {
        std::filesystem::path file;
        const char* reason;  // part of the reason given
    };
    const Case cases[] = {
        {dir.path() / "missing.so", "No such file"},
        {dir.path() / "empty.so", "file too short"},
        {dir.path() / "text.so", "invalid ELF header"},
        {dir.path() / "folder.so", ""},
        {other_library, "it is not the client module of this build"},
    };
    for (const auto& c : cases) {
        const auto loaded = pgstore::LoadClientModule(c.file);
        EXPECT_EQ(loaded.calls, nullptr) << c.file;
        EXPECT_FALSE(loaded.error.empty()) << c.file;
        EXPECT_NE(loaded.error.find(c.reason), std::string::npos) << c.file << ": " << loaded.error;
    }
}

}  // namespace
