#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "libs/lnsutils/M_LmResServer.h"
#include "libs/lnsutils/tests/lnsutils_fixture.h"
#include "platform/registry/registry.h"

namespace {

class CatalogueAccess : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TORVA_HOME", home.path().c_str(), 1);
        lns::StopResourceCatalog();
    }
    void TearDown() override { lns::StopResourceCatalog(); }

    void NameServer(const std::string& path) {
        registry::WriteValue(registry::Hive::LocalMachine,
                             std::string(M_LmResServer::kServerKey) + "\\" + std::string(M_LmResServer::kServerSubkey),
                             M_LmResServer::kServerPathValue, path);
    }
    // A server program that only leaves a mark of each start.
    std::filesystem::path ServerScript(bool executable) {
        auto script = home.path() / "server.sh";
        std::ofstream(script) << "#!/bin/sh\necho started >> '" << (home.path() / "starts").string() << "'\n";
        chmod(script.c_str(), executable ? 0755 : 0644);
        return script;
    }
    int Starts() {
        // The server is not waited for: give it a moment to leave its mark. The shell makes the
        // file before it writes the line, so an empty file is no answer yet.
        int lines = 0;
        for (int i = 0; i < 100 && lines == 0; ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::ifstream in(home.path() / "starts");
            lines = 0;
            for (std::string line; std::getline(in, line);) ++lines;
        }
        return lines;
    }

    testing_support::TempDir home;
};

TEST_F(CatalogueAccess, ARunningCatalogueIsAttached) {
    lns::RunResourceCatalog();
    std::shared_ptr<lns::ResourceCatalog> catalogue;
    ASSERT_TRUE(M_LmResServer::GetResourceCatalogue(catalogue));
    EXPECT_EQ(catalogue, lns::RunningResourceCatalog());
}

TEST_F(CatalogueAccess, NoneRunningAndNoServerNamedGivesFalseOrTheEarlierOne) {
    std::shared_ptr<lns::ResourceCatalog> catalogue;
    EXPECT_FALSE(M_LmResServer::GetResourceCatalogue(catalogue));
    EXPECT_FALSE(catalogue);
    auto earlier = lns::ResourceCatalog::Standard();
    catalogue = earlier;
    EXPECT_TRUE(M_LmResServer::GetResourceCatalogue(catalogue));
    EXPECT_EQ(catalogue, earlier);
}

TEST_F(CatalogueAccess, TheNamedServerIsStartedOncePerProcess) {
    NameServer(ServerScript(true).string());
    std::shared_ptr<lns::ResourceCatalog> catalogue;
    EXPECT_FALSE(M_LmResServer::GetResourceCatalogue(catalogue));
    EXPECT_FALSE(M_LmResServer::GetResourceCatalogue(catalogue));
    EXPECT_EQ(Starts(), 1);
}

// The value names one program file or nothing: neither a plain file nor a command line runs.
TEST_F(CatalogueAccess, AFileThatIsNoExecutableIsNotRun) {
    NameServer(ServerScript(false).string());
    std::shared_ptr<lns::ResourceCatalog> catalogue;
    EXPECT_FALSE(M_LmResServer::GetResourceCatalogue(catalogue));
    EXPECT_EQ(Starts(), 0);
}

TEST_F(CatalogueAccess, ACommandLineIsNotRun) {
    NameServer("/bin/sh -c 'touch " + (home.path() / "starts").string() + "'");
    std::shared_ptr<lns::ResourceCatalog> catalogue;
    EXPECT_FALSE(M_LmResServer::GetResourceCatalogue(catalogue));
    EXPECT_EQ(Starts(), 0);
}

}  // namespace
