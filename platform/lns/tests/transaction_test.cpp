#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>

#include "platform/lns/network_db.h"
#include "platform/lns/tests/network_fixture.h"

namespace {

using lns_testing::ErrorOf;
using lns_testing::FreshCp;
using lns_testing::NetworkTest;

TEST_P(NetworkTest, CancelLeavesEveryValueAsItWas) {
    system->StartTransaction();
    LampCp("Levels")->SetValue("1\t2\t3");
    LampCp("Table")->SetElementValue(0, "9");
    LampNv("nviSwitch")->SetRawValue("1\t1");
    system->CancelTransaction();
    EXPECT_FALSE(system->InTransaction());
    EXPECT_EQ(LampCp("Levels")->Value(), "12\t200\t7");
    EXPECT_EQ(LampCp("Table")->Value(), "1\t2\t3");
    EXPECT_EQ(LampNv("nviSwitch")->RawValue(), "100\t1");
}

TEST_P(NetworkTest, CommitKeepsAllAndOthersSeeNothingBeforeIt) {
    system->StartTransaction();
    LampCp("Levels")->SetValue("1\t2\t3");
    LampCp("Table")->SetValue("4\t5\t6");
    // Another connection still reads the old values while the transaction is open.
    EXPECT_EQ(FreshCp("Lamp", "Levels")->Value(), "12\t200\t7");
    system->CommitTransaction();
    EXPECT_EQ(FreshCp("Lamp", "Levels")->Value(), "1\t2\t3");
    EXPECT_EQ(FreshCp("Lamp", "Table")->Value(), "4\t5\t6");
}

TEST_P(NetworkTest, SecondBeginFailsAndUnopenedEndsFail) {
    EXPECT_EQ(ErrorOf([&] { system->CommitTransaction(); }), lns::err::NoTransaction);
    EXPECT_EQ(ErrorOf([&] { system->CancelTransaction(); }), lns::err::NoTransaction);
    system->StartTransaction();
    // The same network through another handle shares the one transaction.
    auto again = server->Networks()->Item("net")->Systems()->Item(1);
    EXPECT_TRUE(again->InTransaction());
    EXPECT_EQ(ErrorOf([&] { again->StartTransaction(); }), lns::err::TransactionActive);
    system->CommitTransaction();
}

TEST_P(NetworkTest, AFailedWriteInsideATransactionLeavesTheEarlierWrites) {
    system->StartTransaction();
    LampCp("Levels")->SetValue("1\t2\t3");
    lns::InjectFault(*Device("Site.Hall", "Lamp1"), {lns::FaultKind::CpWrite, "Table", 0});
    EXPECT_EQ(ErrorOf([&] { LampCp("Table")->SetValue("4\t5\t6"); }), lns::err::WriteRefused);
    system->CommitTransaction();
    EXPECT_EQ(LampCp("Levels")->Value(), "1\t2\t3");
    EXPECT_EQ(LampCp("Table")->Value(), "1\t2\t3");
}

TEST_P(NetworkTest, WriteBracketOpensOnceAndClosesOnce) {
    EXPECT_EQ(ErrorOf([&] { system->CloseWriteBracket(); }), lns::err::NoWriteBracket);
    system->OpenWriteBracket(100);
    EXPECT_TRUE(system->WriteBracketOpen());
    EXPECT_EQ(ErrorOf([&] { system->OpenWriteBracket(100); }), lns::err::NoWriteBracket);
    system->CloseWriteBracket();
    EXPECT_FALSE(system->WriteBracketOpen());
}

TEST_P(NetworkTest, AProcessKilledInsideATransactionLeavesTheOldValues) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        auto other = lns_testing::OpenServer();
        other->Open();
        auto sys = other->Networks()->Item("Net")->Systems()->Item(1);
        sys->StartTransaction();
        auto lamp = sys->Subsystems()->Item("Site")->Subsystems()->Item("Hall")->AppDevices()
                        ->Item("Lamp1")->Interface()->LonMarkObjects()->Item("Lamp");
        lamp->ConfigProperties()->Item("Levels")->SetValue("1\t1\t1");
        lamp->ConfigProperties()->Item("Table")->SetValue("9\t9\t9");
        const char go = 'x';
        if (write(ready[1], &go, 1) != 1) _exit(3);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(FreshCp("Lamp", "Levels")->Value(), "12\t200\t7");
    EXPECT_EQ(FreshCp("Lamp", "Table")->Value(), "1\t2\t3");
    // And the lock went with the process.
    system->StartTransaction();
    LampCp("Levels")->SetValue("2\t2\t2");
    system->CommitTransaction();
    EXPECT_EQ(FreshCp("Lamp", "Levels")->Value(), "2\t2\t2");
}

// Another process writes two properties in rounds, each round in one transaction, while this
// one reads both as a set: every read sees one whole round, never parts of two.
TEST_P(NetworkTest, ASetWrittenByAnotherProcessIsAllOrNothingForThisOne) {
    constexpr int kRounds = 40;
    auto levels = LampCp("Levels");
    auto table = LampCp("Table");
    // The writer starts only after this process has read once, so that a busy machine cannot
    // let it finish every round before the first read.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 0;
        close(go[1]);
        char started = 0;
        if (read(go[0], &started, 1) != 1) _exit(98);
        try {
            auto other = lns_testing::OpenServer();
            other->Open();
            auto sys = other->Networks()->Item("Net")->Systems()->Item(1);
            auto cps = sys->Subsystems()->Item("Site")->Subsystems()->Item("Hall")->AppDevices()
                           ->Item("Lamp1")->Interface()->LonMarkObjects()->Item("Lamp")
                           ->ConfigProperties();
            auto levels = cps->Item("Levels");
            auto table = cps->Item("Table");
            for (int round = 1; round <= kRounds; ++round) {
                const std::string v = std::to_string(round);
                sys->StartTransaction();
                levels->SetValue(v + "\t" + v + "\t" + v);
                table->SetValue(v + "\t" + v + "\t" + v);
                sys->CommitTransaction();
            }
        } catch (...) {
            code = 99;
        }
        _exit(code);
    }
    close(go[0]);
    std::set<std::string> rounds_seen;
    int status = 0;
    for (bool child_done = false; !child_done;) {
        child_done = waitpid(pid, &status, WNOHANG) == pid;
        std::string a, b;
        {
            lns::ReadSet read(*network->Db());
            a = levels->Value();
            b = table->Value();
        }
        if (rounds_seen.empty()) {
            const char start = 1;
            EXPECT_EQ(write(go[1], &start, 1), 1);
            close(go[1]);
        }
        if (a == "12\t200\t7") {
            EXPECT_EQ(b, "1\t2\t3");  // before the first round
        } else {
            ASSERT_EQ(a, b);
        }
        rounds_seen.insert(a);
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string last = std::to_string(kRounds);
    EXPECT_EQ(levels->Value(), last + "\t" + last + "\t" + last);
    EXPECT_GE(rounds_seen.size(), 2u);
}

}  // namespace
