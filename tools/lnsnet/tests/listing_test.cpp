// The whole text of `lnsnet list` for a network that holds every kind of line it can show:
// scripts and the demo read this text, so it must stay the same however the listing is read.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/lns/lns.h"
#include "platform/lns/tests/backend_fixture.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/lnsnet.h"
#include "tools/lnsnet/listing.h"
#include "tools/lnsnet/tests/lnsnet_run.h"

namespace {

using lns_testing::Backend;
using lnsnet_testing::Lnsnet;

// Nested subsystems, a device in two of them, one that does not answer, an off-net network;
// properties of the device, of its variable, of objects and of an object's variable; every
// format, for properties and for variables; a value whose own text holds tabs (RAW of several
// bytes); variables another program watches (in a format of its own, with and without a poll
// interval), also on a device that does not answer, which the listing shows as stored: a
// program's watch is its own; a read failure injected for one variable and one for all of a
// device's.
constexpr const char* kDescription = R"(network domain=A1 onnet=no
channel Ch
subsystem Plant
subsystem Plant.Hall
subsystem Yard
nvtype 95 length=2
template Panel program=90000C5003080A02 manufacturer=Maker
  device-cp Version size=1 dim=2 scope=3 type=1 format=RAW value=1,5
  device-nv nvoState length=2 type=95 field=value:0:1 field=state:1:1 value=100,1
    nv-cp nciMax size=2 scope=0 type=49 format=SIGNED value=255,254
  object "Light Out" index=0 type=3040
    cp Label size=4 format=TEXT value=65,66,0,67
    cp Mask size=3 format=HEX value=0,171,255
    cp Delay size=2 scope=3 type=60 value=11,184
    nv nviLevel length=2 type=95 changeable=yes format=TYPED value=200,1
    nv nvoCount length=1 value=7
      nv-cp nciGain size=1 dim=3 format=RAW value=1,2,3
  object Sensor index=1 type=1060
    cp Threshold size=2 value=1,0
    nv nvoRaw length=3 format=RAW value=1,2,3
    nv nvoHex length=2 format=HEX value=171,205
    nv nvoText length=4 format=TEXT value=72,105,0,33
    nv nvoSigned length=2 format=SIGNED value=255,156
    nv nvoUntyped length=2 type=4000 format=TYPED value=9,8
template Bare program=0123456789ABCDEF
  device-nv nvoAlive length=1 value=1
  object O
    cp P size=1 value=9
    nv nviSet length=2 value=0,5
device "Panel 1" template=Panel subsystem=Plant.Hall subsystem=Yard channel=Ch neuron=0500C5A1B8E2 subnet=2 node=17 firmware=3
device "Panel 2" template=Panel subsystem=Plant answering=no
device Quiet template=Bare subsystem=Yard
value "Panel 1" "Light Out" Delay 0,42
value "Panel 1" - Version 2,0
)";

constexpr const char* kListing = R"(network Rich (off-net) system Rich domain A1
template Panel program 90000C5003080A02
template Bare program 0123456789ABCDEF
subsystem Rich.Plant
  device "Panel 2" program 90000C5003080A02 template Panel neuron  subnet/node 0/0 NOT ANSWERING
    cp Version [0] scope 3 type 1, 2 x 1 bytes, RAW = <The device "Panel 2" does not answer>
    nv nvoState [0] type 95, 2 bytes, TYPED = <The device "Panel 2" does not answer>
      cp nciMax [1] scope 0 type 49, 1 x 2 bytes, SIGNED = <The device "Panel 2" does not answer>
    object "Light Out" index 0 path Rich\Rich\Plant\Panel 2\Light Out
      cp Label [2] scope 0 type 0, 1 x 4 bytes, TEXT = <The device "Panel 2" does not answer>
      cp Mask [3] scope 0 type 0, 1 x 3 bytes, HEX = <The device "Panel 2" does not answer>
      cp Delay [4] scope 3 type 60, 1 x 2 bytes, UNSIGNED = <The device "Panel 2" does not answer>
      nv nviLevel [1] type 95 changeable, 2 bytes, TYPED = <The device "Panel 2" does not answer>
      nv nvoCount [2] type 0, 1 bytes, UNSIGNED = <The device "Panel 2" does not answer>
        cp nciGain [5] scope 0 type 0, 3 x 1 bytes, RAW = <The device "Panel 2" does not answer>
    object "Sensor" index 1 path Rich\Rich\Plant\Panel 2\Sensor
      cp Threshold [6] scope 0 type 0, 1 x 2 bytes, UNSIGNED = <The device "Panel 2" does not answer>
      nv nvoRaw [3] type 0, 3 bytes, RAW = <The device "Panel 2" does not answer>
      nv nvoHex [4] type 0, 2 bytes, HEX = <The device "Panel 2" does not answer>
      nv nvoText [5] type 0, 4 bytes, TEXT = <The device "Panel 2" does not answer>
      nv nvoSigned [6] type 0, 2 bytes, SIGNED = <The device "Panel 2" does not answer>
      nv nvoUntyped [7] type 4000, 2 bytes, TYPED = <The device "Panel 2" does not answer>
subsystem Rich.Plant.Hall
  device "Panel 1" program 90000C5003080A02 template Panel neuron 0500C5A1B8E2 subnet/node 2/17 answering
    fault nv-read nvoCount error -2147221488
    fault cp-write
    cp Version [0] scope 3 type 1, 2 x 1 bytes, RAW = 2 0 (raw 2 0)
    nv nvoState [0] type 95, 2 bytes, TYPED = 50.0 1 (raw 100 1)
      cp nciMax [1] scope 0 type 49, 1 x 2 bytes, SIGNED = -2 (raw 255 254)
    object "Light Out" index 0 path Rich\Rich\Plant.Hall\Panel 1\Light Out
      cp Label [2] scope 0 type 0, 1 x 4 bytes, TEXT = AB (raw 65 66 0 67)
      cp Mask [3] scope 0 type 0, 1 x 3 bytes, HEX = 00ABFF (raw 0 171 255)
      cp Delay [4] scope 3 type 60, 1 x 2 bytes, UNSIGNED = 42 (raw 0 42)
      nv nviLevel [1] type 95 changeable, 2 bytes, TYPED = 100.0 1 (raw 200 1)
      nv nvoCount [2] type 0, 1 bytes, UNSIGNED = <Injected failure (nv-read) of "nvoCount">
        cp nciGain [5] scope 0 type 0, 3 x 1 bytes, RAW = 1 2 3 (raw 1 2 3)
    object "Sensor" index 1 path Rich\Rich\Plant.Hall\Panel 1\Sensor
      cp Threshold [6] scope 0 type 0, 1 x 2 bytes, UNSIGNED = 256 (raw 1 0)
      nv nvoRaw [3] type 0, 3 bytes, RAW = 1 2 3 (raw 1 2 3)
      nv nvoHex [4] type 0, 2 bytes, HEX = ABCD (raw 171 205)
      nv nvoText [5] type 0, 4 bytes, TEXT = Hi (raw 72 105 0 33)
      nv nvoSigned [6] type 0, 2 bytes, SIGNED = -100 (raw 255 156)
      nv nvoUntyped [7] type 4000, 2 bytes, TYPED = 9 8 (raw 9 8)
subsystem Rich.Yard
  device "Panel 1" program 90000C5003080A02 template Panel neuron 0500C5A1B8E2 subnet/node 2/17 answering
    fault nv-read nvoCount error -2147221488
    fault cp-write
    cp Version [0] scope 3 type 1, 2 x 1 bytes, RAW = 2 0 (raw 2 0)
    nv nvoState [0] type 95, 2 bytes, TYPED = 50.0 1 (raw 100 1)
      cp nciMax [1] scope 0 type 49, 1 x 2 bytes, SIGNED = -2 (raw 255 254)
    object "Light Out" index 0 path Rich\Rich\Yard\Panel 1\Light Out
      cp Label [2] scope 0 type 0, 1 x 4 bytes, TEXT = AB (raw 65 66 0 67)
      cp Mask [3] scope 0 type 0, 1 x 3 bytes, HEX = 00ABFF (raw 0 171 255)
      cp Delay [4] scope 3 type 60, 1 x 2 bytes, UNSIGNED = 42 (raw 0 42)
      nv nviLevel [1] type 95 changeable, 2 bytes, TYPED = 100.0 1 (raw 200 1)
      nv nvoCount [2] type 0, 1 bytes, UNSIGNED = <Injected failure (nv-read) of "nvoCount">
        cp nciGain [5] scope 0 type 0, 3 x 1 bytes, RAW = 1 2 3 (raw 1 2 3)
    object "Sensor" index 1 path Rich\Rich\Yard\Panel 1\Sensor
      cp Threshold [6] scope 0 type 0, 1 x 2 bytes, UNSIGNED = 256 (raw 1 0)
      nv nvoRaw [3] type 0, 3 bytes, RAW = 1 2 3 (raw 1 2 3)
      nv nvoHex [4] type 0, 2 bytes, HEX = ABCD (raw 171 205)
      nv nvoText [5] type 0, 4 bytes, TEXT = Hi (raw 72 105 0 33)
      nv nvoSigned [6] type 0, 2 bytes, SIGNED = -100 (raw 255 156)
      nv nvoUntyped [7] type 4000, 2 bytes, TYPED = 9 8 (raw 9 8)
  device "Quiet" program 0123456789ABCDEF template Bare neuron  subnet/node 0/0 answering
    fault nv-write
    fault nv-read
    nv nvoAlive [0] type 0, 1 bytes, UNSIGNED = <Injected failure (nv-read) of "nvoAlive">
    object "O" index 0 path Rich\Rich\Yard\Quiet\O
      cp P [0] scope 0 type 0, 1 x 1 bytes, UNSIGNED = 9 (raw 9)
      nv nviSet [1] type 0, 2 bytes, UNSIGNED = <Injected failure (nv-read) of "nviSet">
)";

// Another program that watches variables while the listing runs: it sets its watches, says so,
// and ends when it is told to.
class WatchingProgram {
  public:
    explicit WatchingProgram(const std::function<void()>& watch) {
        if (::pipe(ready_) != 0 || ::pipe(end_) != 0) ADD_FAILURE() << "no pipes";
        pid_ = ::fork();
        char byte = 0;
        if (pid_ == 0) {
            int status = 0;
            try {
                watch();
            } catch (...) {
                status = 99;
            }
            [[maybe_unused]] const auto told = ::write(ready_[1], &byte, 1);
            [[maybe_unused]] const auto heard = ::read(end_[0], &byte, 1);
            _exit(status);
        }
        EXPECT_EQ(::read(ready_[0], &byte, 1), 1) << "the watching program did not start";
    }
    ~WatchingProgram() {
        char byte = 0;
        [[maybe_unused]] const auto told = ::write(end_[1], &byte, 1);
        int status = -1;
        ::waitpid(pid_, &status, 0);
        EXPECT_EQ(status, 0) << "the watching program failed";
        for (int fd : {ready_[0], ready_[1], end_[0], end_[1]}) ::close(fd);
    }
    WatchingProgram(const WatchingProgram&) = delete;
    WatchingProgram& operator=(const WatchingProgram&) = delete;

  private:
    int ready_[2] = {-1, -1}, end_[2] = {-1, -1};
    pid_t pid_ = -1;
};

class ListingTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        setenv("TORVA_HOME", home.path().c_str(), 1);
        if (GetParam() == Backend::Server) {
            database.emplace();
            where = {"--server", database->cluster.TcpConnection()};
        }
        const auto file = home.path() / "rich.lnsnet";
        std::ofstream(file) << kDescription;
        ASSERT_EQ(Run({"create", "Rich", file.string()}).status, lnsnet::kOk);
        for (const std::vector<std::string>& fault :
             {std::vector<std::string>{"fault", "Rich", "Panel 1", "nv-read", "--object", "nvoCount",
                                       "--error", "0x80040010"},
              {"fault", "Rich", "Panel 1", "cp-write"},
              {"fault", "Rich", "Quiet", "nv-write"},
              {"fault", "Rich", "Quiet", "nv-read"}}) {
            ASSERT_EQ(Run(fault).status, lnsnet::kOk);
        }
        watcher.emplace([this] {
            auto plant = Open()->Systems()->Item(1)->Subsystems()->Item("Plant");
            auto watch = [](const std::shared_ptr<lns::NetworkVariable>& nv, int32_t tag, int32_t poll) {
                nv->ChangeBracket(true);
                nv->SetFormatSpec("RAW");
                nv->SetMonitorTag(tag);
                nv->SetPollInterval(poll);
                nv->ChangeBracket(false);
            };
            watch(plant->Subsystems()->Item("Hall")->AppDevices()->Item("Panel 1")->Interface()
                      ->LonMarkObjects()->Item("Light Out")->NetworkVariables()->Item("nviLevel"),
                  7001, 20);
            auto panel2 = plant->AppDevices()->Item("Panel 2")->Interface();
            watch(panel2->LonMarkObjects()->Item("Sensor")->NetworkVariables()->Item("nvoHex"), 7002, 0);
            watch(panel2->NetworkVariables()->Item("nvoState"), 7003, 5);
        });
    }

    lnsnet_testing::Result Run(std::vector<std::string> args) {
        args.insert(args.end(), where.begin(), where.end());
        return Lnsnet(args);
    }

    std::shared_ptr<lns::Network> Open() {
        server = database ? lns::ObjectServer::CreateOnServer(database->Address())
                          : lns::ObjectServer::Create();
        server->Open();
        return server->Networks()->Item("Rich");
    }

    testing_support::TempDir home;
    std::optional<lns_testing::TestServer> database;
    std::vector<std::string> where;
    std::shared_ptr<lns::ObjectServer> server;
    std::optional<WatchingProgram> watcher;
};

TEST_P(ListingTest, ShowsEveryLineOfTheNetworkInItsOwnText) {
    const auto listed = Run({"list", "Rich"});
    ASSERT_EQ(listed.status, lnsnet::kOk) << listed.err;
    EXPECT_EQ(listed.out, kListing);
}

// The listing inside the system's transaction reads what that transaction wrote, and leaves
// it open.
TEST_P(ListingTest, InsideATransactionShowsItsOwnWrites) {
    auto network = Open();
    auto system = network->Systems()->Item(1);
    system->StartTransaction();
    system->Subsystems()->Item("Yard")->AppDevices()->Item("Quiet")->Interface()->LonMarkObjects()
        ->Item("O")->ConfigProperties()->Item("P")->SetValue("77");
    std::ostringstream out;
    lnsnet::ListNetwork(*network, out);
    EXPECT_TRUE(system->InTransaction());
    system->CancelTransaction();
    EXPECT_NE(out.str().find("cp P [0] scope 0 type 0, 1 x 1 bytes, UNSIGNED = 77 (raw 77)\n"),
              std::string::npos)
        << out.str();
}

INSTANTIATE_TEST_SUITE_P(Backends, ListingTest, ::testing::Values(Backend::File, Backend::Server),
                         lns_testing::BackendName);

}  // namespace
