// lnsnet under faults and beside other programs: killed while it makes or replaces a network,
// replacing a network another program has open, and descriptions that are not what they seem.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/lns/lns.h"
#include "platform/testing/error_of.h"
#include "platform/testing/temp_home.h"
#include "tools/lnsnet/lnsnet.h"
#include "tools/lnsnet/tests/lnsnet_run.h"

namespace {

namespace fs = std::filesystem;

using lnsnet_testing::Lnsnet;
using lnsnet_testing::StartLnsnet;
using lnsnet_testing::Wait;

// Reads a file as raw bytes; a file that cannot be opened yields an empty string.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A network of `devices` devices; the last one's property tells a whole network from a part.
std::string Description(int devices, int mark) {
    std::ostringstream d;
    d << "subsystem Floor\ntemplate T program=0123456789ABCDEF\n";
    d << "  object O index=0\n";
    for (int c = 0; c < 8; ++c) d << "    cp C" << c << " size=2 value=0," << c << "\n";
    for (int i = 1; i <= devices; ++i) d << "device D" << i << " template=T subsystem=Floor\n";
    // Only the last device's C7 is set to "0,mark", which Shape reads back: Description(120, 77)
    // shows as 120 devices with raw C7 "0\t77".
    d << "value D" << devices << " O C7 0," << mark << "\n";
    return d.str();
}

// Each test gets its own temporary TORVA_HOME, so its networks under <home>/lns are kept apart
// from every other test's.
class LnsnetFaults : public ::testing::Test {
protected:
    void SetUp() override { setenv("TORVA_HOME", home.path().c_str(), 1); }

    // Binary mode keeps the line endings as given; writing the same name again overwrites the
    // file.
    fs::path Write(const std::string& name, const std::string& text) {
        const auto file = home.path() / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    fs::path Networks() const { return home.path() / "lns"; }

    // The devices and the mark of the network `name`; nothing when there is no such network.
    std::optional<std::pair<int, std::string>> Shape(const std::string& name) {
        // The network must first appear as a whole line of the plain listing, so that a missing
        // one returns nullopt instead of failing the EXPECT below.
        const auto names = Lnsnet({"list"}).out;
        if (names.find(name + "\n") == std::string::npos) return std::nullopt;
        const auto listing = Lnsnet({"list", name});
        EXPECT_EQ(listing.status, lnsnet::kOk) << listing.err;
        int devices = 0;
        // Devices are counted by occurrences of `device "`, and the count names the last device,
        // e.g. 120 gives D120.
        for (size_t at = listing.out.find("device \""); at != std::string::npos;
             at = listing.out.find("device \"", at + 1)) {
            ++devices;
        }
        // The raw C7 of the last device is the mark, e.g. "0\t77\n" for Description(120, 77); a
        // different count or mark shows a network made only in part.
        const auto mark = Lnsnet({"get", name, "D" + std::to_string(devices), "O", "C7", "--raw"});
        return std::make_pair(devices, mark.out);
    }

    // Counts entries whose names contain ".making"; the tests expect none once a later create has
    // run.
    size_t LeftOvers() const {
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(Networks())) {
            count += entry.path().filename().string().find(".making") != std::string::npos;
        }
        return count;
    }

    testing_support::TempDir home;
};

// Kills lnsnet at random moments of its work, with SIGKILL and with the Ctrl-C signal, and
// reports how the kills came out. After each there is no network or the whole one.
TEST_F(LnsnetFaults, AKilledCreateLeavesNoNetworkOrTheWholeOne) {
    constexpr int kDevices = 120;
    const auto big = Write("big.lnsnet", Description(kDevices, 77));
    const auto err = home.path() / "err.txt";
    // How long a whole run takes, to spread the kills over it.
    const auto start = std::chrono::steady_clock::now();
    // The probe also goes through StartLnsnet and Wait, so its measured time includes the process
    // start, like the killed runs below.
    ASSERT_EQ(Wait(StartLnsnet({"create", "Probe", big.string()}, err)), lnsnet::kOk)
        << Contents(err);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);

    // A fixed seed gives the same kill moments on every run of the test.
    std::mt19937 random(20261212);
    // Kill moments spread from 0 to 110% of the probe's time, e.g. 0–55,000 µs for a 50,000 µs
    // probe, so some kills land after the run has finished.
    std::uniform_int_distribution<int64_t> moment(0, took.count() * 11 / 10);
    int none = 0, whole = 0, finished = 0;
    constexpr int kKills = 40;
    for (int k = 0; k < kKills; ++k) {
        const pid_t pid = StartLnsnet({"create", "Kill", big.string()}, err);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        // Every fourth kill (k = 3, 7, …) sends SIGINT; the rest send SIGKILL.
        kill(pid, k % 4 == 3 ? SIGINT : SIGKILL);
        // A run the signal reaches after it has finished ends with status 0; it is counted but
        // checked like any other.
        finished += Wait(pid) == lnsnet::kOk;
        const auto shape = Shape("Kill");
        if (!shape) {
            ++none;
            continue;
        }
        ++whole;
        // A network that exists must hold all devices and the mark, never a part.
        EXPECT_EQ(shape->first, kDevices) << "kill " << k;
        EXPECT_EQ(shape->second, "0\t77\n") << "kill " << k;
        // Replacing the network and then deleting its file with the -wal and -shm files leaves no
        // Kill network for the next round.
        ASSERT_EQ(Lnsnet({"create", "Kill", big.string(), "--replace"}).status, lnsnet::kOk);
        for (const char* ending : {"", "-wal", "-shm"}) {
            fs::remove(Networks() / (std::string("Kill.network") + ending));
        }
    }
    std::cout << "kills: " << kKills << ", no network after " << none << ", whole network after "
              << whole << " (" << finished << " of them had finished)\n";
    EXPECT_EQ(none + whole, kKills);
    // What the killed runs left is taken away by the next one.
    EXPECT_EQ(Lnsnet({"create", "After", big.string()}).status, lnsnet::kOk);
    EXPECT_EQ(LeftOvers(), 0u);
}

// Each round resets Net to the two-device network, then kills a replace by the 120-device one; Net
// must then exist and be one of the two whole networks, told apart by device count and mark (11 or
// 22).
TEST_F(LnsnetFaults, AKilledReplaceLeavesTheOldNetworkOrTheNewOne) {
    const auto small = Write("small.lnsnet", Description(2, 11));
    const auto big = Write("big.lnsnet", Description(120, 22));
    const auto err = home.path() / "err.txt";
    ASSERT_EQ(Lnsnet({"create", "Net", small.string()}).status, lnsnet::kOk);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Wait(StartLnsnet({"create", "Net", big.string(), "--replace"}, err)), lnsnet::kOk);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    std::mt19937 random(4711);
    // Kills start at a third of the measured time, e.g. 20,000–66,000 µs for a 60,000 µs replace.
    std::uniform_int_distribution<int64_t> moment(took.count() / 3, took.count() * 11 / 10);
    int old_kept = 0, replaced = 0;
    constexpr int kKills = 20;
    for (int k = 0; k < kKills; ++k) {
        ASSERT_EQ(Lnsnet({"create", "Net", small.string(), "--replace"}).status, lnsnet::kOk);
        const pid_t pid = StartLnsnet({"create", "Net", big.string(), "--replace"}, err);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(pid, SIGKILL);
        Wait(pid);
        const auto shape = Shape("Net");
        // A killed replace must never leave Net missing; this ASSERT ends the test at the first
        // round that does.
        ASSERT_TRUE(shape) << "kill " << k << ": the network is gone";
        if (shape->first == 2) {
            ++old_kept;
            EXPECT_EQ(shape->second, "0\t11\n");
        } else {
            ++replaced;
            EXPECT_EQ(shape->first, 120);
            EXPECT_EQ(shape->second, "0\t22\n");
        }
    }
    std::cout << "replace kills: " << kKills << ", old network after " << old_kept
              << ", new network after " << replaced << "\n";
}

// The object server runs inside the test process, while the replacing lnsnet runs as a separate
// process.
TEST_F(LnsnetFaults, AnotherProgramWithTheNetworkOpenNoticesItWasReplaced) {
    const auto small = Write("small.lnsnet", Description(2, 11));
    ASSERT_EQ(Lnsnet({"create", "Net", small.string()}).status, lnsnet::kOk);
    auto server = lns::ObjectServer::Create();
    server->Open();
    auto network = server->Networks()->Item("Net");
    // Reaches C1 of object O on the first device; in Description(2, 11) its raw value is "0\t1"
    // until written.
    auto cp = network->Systems()->Item(1)->Subsystems()->Item(1)->AppDevices()->Item(1)
                  ->Interface()->LonMarkObjects()->Item("O")->ConfigProperties()->Item("C1");
    // RAW format lets SetValue take the tab-separated form that `get --raw` prints.
    cp->SetFormatSpec("RAW");
    cp->SetValue("0\t5");  // writes while the file is in place

    // Replaced by a program the user runs meanwhile.
    const auto err = home.path() / "err.txt";
    ASSERT_EQ(Wait(StartLnsnet({"create", "Net", small.string(), "--replace"}, err)), lnsnet::kOk)
        << Contents(err);
    // Once replaced, both writes and new transactions through the old connection fail with
    // NetworkReplaced; the check below shows the new file kept its value.
    EXPECT_EQ(testing_support::ErrorOf([&] { cp->SetValue("0\t6"); }), lns::err::NetworkReplaced);
    EXPECT_EQ(testing_support::ErrorOf([&] { network->Systems()->Item(1)->StartTransaction(); }),
              lns::err::NetworkReplaced);
    // The new network is whole and untouched by the old connection.
    EXPECT_EQ(Lnsnet({"get", "Net", "D1", "O", "C1", "--raw"}).out, "0\t1\n");

    // Removed by hand: the same.
    auto again = server->Networks()->Item("Net");
    auto cp2 = again->Systems()->Item(1)->Subsystems()->Item(1)->AppDevices()->Item(1)
                   ->Interface()->LonMarkObjects()->Item("O")->ConfigProperties()->Item("C1");
    for (const char* ending : {"", "-wal", "-shm"}) {
        fs::remove(Networks() / (std::string("Net.network") + ending));
    }
    testing_support::ExpectErrorMentioning(lns::err::NetworkReplaced,
                                           [&] { cp2->SetValue("1"); }, "\"Net\" was removed");
}

// An open transaction in another ObjectServer must make --replace fail with status 1 and lnsnet's
// own message, not the raw lock text, leaving the two-device network and no .making leftovers.
TEST_F(LnsnetFaults, ReplaceIsRefusedWhileAnotherProgramIsChangingTheNetwork) {
    const auto small = Write("small.lnsnet", Description(2, 11));
    const auto big = Write("big.lnsnet", Description(5, 22));
    ASSERT_EQ(Lnsnet({"create", "Net", small.string()}).status, lnsnet::kOk);
    auto server = lns::ObjectServer::Create();
    server->Open();
    auto network = server->Networks()->Item("Net");
    network->Systems()->Item(1)->StartTransaction();

    const auto err = home.path() / "err.txt";
    EXPECT_EQ(Wait(StartLnsnet({"create", "Net", big.string(), "--replace"}, err)),
              lnsnet::kRefused);
    EXPECT_NE(Contents(err).find("The network \"Net\" is in use by another program"),
              std::string::npos)
        << Contents(err);
    EXPECT_EQ(Contents(err).find("database is locked"), std::string::npos) << Contents(err);
    // Committing ends the transaction; the old shape is checked before the replace is retried.
    network->Systems()->Item(1)->CommitTransaction();
    EXPECT_EQ(Shape("Net")->first, 2);
    EXPECT_EQ(LeftOvers(), 0u);

    // Once the transaction is over, the network can be replaced.
    EXPECT_EQ(Wait(StartLnsnet({"create", "Net", big.string(), "--replace"}, err)), lnsnet::kOk);
    EXPECT_EQ(Shape("Net")->first, 5);
}

// Names that differ only in case are one network: "demo" beside "Demo" is refused, while replacing
// as "DEMO" keeps one network under the new spelling.
TEST_F(LnsnetFaults, NamesAreOneNetworkWhateverTheirCaseAndTooLongNamesAreRefused) {
    const auto small = Write("small.lnsnet", Description(2, 11));
    ASSERT_EQ(Lnsnet({"create", "Demo", small.string()}).status, lnsnet::kOk);
    const auto again = Lnsnet({"create", "demo", small.string()});
    EXPECT_EQ(again.status, lnsnet::kRefused);
    EXPECT_NE(again.err.find("exists"), std::string::npos) << again.err;
    EXPECT_EQ(Lnsnet({"list"}).out, "Demo\n");
    // Replaced under another spelling: one network, of the new spelling.
    ASSERT_EQ(Lnsnet({"create", "DEMO", small.string(), "--replace"}).status, lnsnet::kOk);
    EXPECT_EQ(Lnsnet({"list"}).out, "DEMO\n");

    std::string long_name;
    for (int i = 0; i < 70; ++i) long_name += "\xC3\xA9";  // 140 bytes, 420 in a file name
    // The over-long name must be refused with lnsnet's own "is too long" message and status 1, not
    // the system's "File name too long".
    const auto too_long = Lnsnet({"create", long_name, small.string()});
    EXPECT_EQ(too_long.status, lnsnet::kRefused);
    EXPECT_NE(too_long.err.find("is too long"), std::string::npos) << too_long.err;
    EXPECT_EQ(too_long.err.find("File name too long"), std::string::npos) << too_long.err;
}

// The same four lines with CR LF, LF and lone-CR endings must each create the network, and the
// name byte \xE9 must be listed as \xC3\xA9.
TEST_F(LnsnetFaults, DescriptionsAreReadLikeEveryTextFile) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string lines[] = {"subsystem Floor", "template T program=0123456789ABCDEF",
                                 "device-cp C size=1", "device \"Caf\xE9\" template=T subsystem=Floor"};
    auto joined = [&](const std::string& end) {
        std::string text;
        for (const auto& line : lines) text += line + end;
        return text;
    };
    const std::vector<Case> cases{{"CR LF", joined("\r\n")}, {"LF", joined("\n")},
                                  {"CR alone", joined("\r")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = Write("d.lnsnet", c.text);
        // --replace lets every case reuse the name Net, and d.lnsnet is overwritten each time.
        ASSERT_EQ(Lnsnet({"create", "Net", file.string(), "--replace"}).status, lnsnet::kOk);
        // Windows-1252 text is stored as UTF-8.
        const auto listing = Lnsnet({"list", "Net"});
        EXPECT_NE(listing.out.find("device \"Caf\xC3\xA9\""), std::string::npos) << listing.out;
    }
}

TEST_F(LnsnetFaults, DescriptionFilesThatCannotBeReadWholeAreRefused) {
    // /dev/zero never ends; /proc/self/mem fails at its first read.
    for (const char* file : {"/dev/zero", "/proc/self/mem"}) {
        SCOPED_TRACE(file);
        const auto result = Lnsnet({"create", "Net", file});
        // Each must fail as a bad description file (status 2), with an error naming the path, and
        // leave no network, as the empty list at the end checks.
        EXPECT_EQ(result.status, lnsnet::kUsage);
        EXPECT_NE(result.err.find(file), std::string::npos) << result.err;
    }
    // The two failures give different reasons: a size limit for the endless file and the system's
    // read error for the failing one.
    EXPECT_NE(Lnsnet({"create", "Net", "/dev/zero"}).err.find("larger than 64 MB"),
              std::string::npos);
    EXPECT_NE(Lnsnet({"create", "Net", "/proc/self/mem"}).err.find("Input/output error"),
              std::string::npos);
    EXPECT_EQ(Lnsnet({"list"}).out, "");
}

// A program that commits the same value into four properties in each of its transactions.
pid_t StartCommitting(const std::string& name) {
    // The child opens its own ObjectServer and commits until it is killed; the parent only gets
    // the pid back.
    const pid_t pid = fork();
    // The child continues below; any exception ends it with _exit(1), which skips the forked test
    // process's atexit handlers and static destructors.
    if (pid != 0) return pid;
    try {
        auto server = lns::ObjectServer::Create();
        server->Open();
        auto network = server->Networks()->Item(name);
        auto system = network->Systems()->Item(1);
        std::vector<std::shared_ptr<lns::ConfigProperty>> cps;
        for (int device = 1; device <= 2; ++device) {
            auto object = system->Subsystems()->Item(1)->AppDevices()->Item(device)->Interface()
                              ->LonMarkObjects()->Item("O");
            for (const char* cp : {"C1", "C2"}) cps.push_back(object->ConfigProperties()->Item(cp));
        }
        // i cycles through 0..249, and each transaction writes one value to all four properties,
        // so a reader that sees two different values saw parts of two transactions.
        for (int i = 0;; i = (i + 1) % 250) {
            system->StartTransaction();
            for (auto& cp : cps) cp->SetValue(std::to_string(i));
            system->CommitTransaction();
        }
    } catch (...) {
    }
    _exit(1);
}

TEST_F(LnsnetFaults, AListingShowsOneCommittedStateWhileOthersCommit) {
    const auto small = Write("small.lnsnet", Description(2, 11));
    ASSERT_EQ(Lnsnet({"create", "Net", small.string()}).status, lnsnet::kOk);
    for (const char* device : {"D1", "D2"}) {  // all four start equal
        ASSERT_EQ(Lnsnet({"set", "Net", device, "O", "C2", "1"}).status, lnsnet::kOk);
    }
    const pid_t writer = StartCommitting("Net");
    ASSERT_GT(writer, 0);
    int mixed = 0;
    // Forty listings are taken while the writer commits, and each must show C1 and C2 of both
    // devices, four values in all.
    for (int listing = 0; listing < 40; ++listing) {
        const auto out = Lnsnet({"list", "Net"}).out;
        std::vector<std::string> values;
        for (const char* cp : {"cp C1 ", "cp C2 "}) {
            for (size_t at = out.find(cp); at != std::string::npos; at = out.find(cp, at + 1)) {
                const size_t value = out.find(" = ", at);
                // Each value runs from its " = " to the end of its line, so the listed texts are
                // compared as printed.
                values.push_back(out.substr(value, out.find('\n', value) - value));
            }
        }
        ASSERT_EQ(values.size(), 4u) << out;
        for (const auto& value : values) {
            EXPECT_EQ(value, values[0]);
            mixed += value != values[0];
        }
    }
    // The writer never ends by itself, so it is killed and reaped before the result is checked.
    kill(writer, SIGKILL);
    Wait(writer);
    EXPECT_EQ(mixed, 0) << "values of different transactions in one listing";
}

}  // namespace
