#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/lns/xif_reader.h"
#include "platform/process/process.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/tests/lnsnet_run.h"

namespace {

using lnsnet_testing::Lnsnet;

const std::string kDemo = std::string(DEMO_DIR) + "/network.lnsnet";
std::string Xif(const std::string& name) { return std::string(XIF_DIR) + "/" + name; }

class LnsnetImport : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TORVA_HOME", home.path().c_str(), 1);
        ASSERT_EQ(Lnsnet({"create", "Demo", kDemo}).status, lnsnet::kOk);
    }
    testing_support::TempDir home;
};

TEST_F(LnsnetImport, AUsersFileBecomesATemplateOfTheNetwork) {
    const auto done = Lnsnet({"import", "Demo", Xif("6kEvbMultiSensor.XIF")});
    ASSERT_EQ(done.status, lnsnet::kOk) << done.err;
    EXPECT_EQ(done.out, "imported device template 6kEvbMultiSensor (program id 9FFFFF0501840460)\n");
    EXPECT_EQ(Lnsnet({"import", "Demo", Xif("cover.XIF"), "--name", "Cover Unit"}).status, lnsnet::kOk);
    const auto listing = Lnsnet({"list", "Demo"}).out;
    EXPECT_NE(listing.find("template 6kEvbMultiSensor program 9FFFFF0501840460"), std::string::npos) << listing;
    EXPECT_NE(listing.find("template Cover Unit program 9000004600040407"), std::string::npos) << listing;

    // The same name again is the network's refusal; a broken file is the command line's fault,
    // named by its line; neither adds anything.
    const auto again = Lnsnet({"import", "Demo", Xif("cover.XIF"), "--name", "cover unit"});
    EXPECT_EQ(again.status, lnsnet::kRefused);
    EXPECT_NE(again.err.find("--name"), std::string::npos) << again.err;
    const auto broken = home.path() / "broken.xif";
    std::ofstream(broken) << "File: broken.xif\n\n90:00:01:23:00:43:85:11\n2 15 1\n*\n\"&3.4@3sw\n\nVAR nviValue 0 0 0 0\n";
    const auto refused = Lnsnet({"import", "Demo", broken.string()});
    EXPECT_EQ(refused.status, lnsnet::kUsage);
    EXPECT_NE(refused.err.find("XIF line 9: the file ends where the flags of nviValue is expected"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(Lnsnet({"import", "Demo", (home.path() / "none.xif").string()}).status, lnsnet::kUsage);
    EXPECT_EQ(Lnsnet({"import", "Nowhere", Xif("cover.XIF")}).status, lnsnet::kRefused);
    EXPECT_EQ(Lnsnet({"list", "Demo"}).out.find("template broken"), std::string::npos);
}

// An installed tool finds the demo network's description beside it, under share/torva/demo.
TEST_F(LnsnetImport, TheInstallCarriesTheDemoNetworkDescription) {
    const auto prefix = home.path() / "prefix";
    ASSERT_EQ(process::Wait(process::Start(CMAKE_PROGRAM, {"--install", BUILD_DIR, "--prefix", prefix.string(),
                                                           "--component", "demo"})),
              0);
    const auto installed = prefix / "share" / "torva" / "demo" / "network.lnsnet";
    ASSERT_TRUE(std::filesystem::exists(installed));
    const auto made = Lnsnet({"create", "Installed", installed.string()});
    EXPECT_EQ(made.status, lnsnet::kOk) << made.err;
}

// A device made from each file's template lists its objects, variables and properties with
// the values the file gives.
TEST_F(LnsnetImport, DevicesOfRealFilesListWhatTheFilesGive) {
    struct Case {
        const char* file;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"cover.XIF",
         {"object \"NodeObject\" index 0", "nv nviRequest [", "type 92, 3 bytes", "nv nvoStatus [",
          "type 93, 6 bytes", "nv nvoHitCount [", "type 8, 2 bytes, UNSIGNED = 0"}},
        {"bcastSwitch.xif",
         {"object \"swBroadcaster\" index 0", "nv nviValue [0] type 95, 2 bytes",
          "cp nciDefault [0] scope 0 type 7, 1 x 2 bytes, UNSIGNED = 0 (raw 0 0)"}},
        {"6kEvbMultiSensor.XIF",
         {"object \"Lamp[1]\" index 2", "object \"TempSensor\" index 6",
          "cp nciHighTempAlarm [", "scope 0 type 123, 1 x 2 bytes, SIGNED = 3500 (raw 13 172)",
          "cp SCPT49 [", "scope 0 type 49, 1 x 2 bytes, UNSIGNED = 600 (raw 2 88)",
          "cp SCPT165 [", "UNSIGNED = 4 (raw 4)", "nv nvoJoystick [", "type 104 changeable, 2 bytes",
          "nv nvoAlarm [", "type 164, 31 bytes, RAW"}},
    };
    for (const auto& c : cases) {
        lns::NetworkDescription d;
        d.subsystems = {"Site"};
        std::ifstream in(Xif(c.file), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto t = lns::ParseXif(text).interface;
        t.name = "Real";
        d.templates.push_back(t);
        lns::DeviceDesc device;
        device.name = "Unit";
        device.template_name = "Real";
        device.subsystems = {"Site"};
        device.neuron_id = "04A1B2C3D4E5";
        d.devices.push_back(device);
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Real", d, true);
        const auto listing = Lnsnet({"list", "Real"});
        ASSERT_EQ(listing.status, lnsnet::kOk) << listing.err;
        const size_t device_at = listing.out.find("device \"Unit\"");
        ASSERT_NE(device_at, std::string::npos) << listing.out;
        for (const auto& expected : c.expected) {
            EXPECT_NE(listing.out.find(expected, device_at), std::string::npos) << c.file << ": " << expected
                                                                                 << "\n" << listing.out;
        }
    }
}

}  // namespace
