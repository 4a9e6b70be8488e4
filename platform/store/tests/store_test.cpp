#include "platform/store/store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/store/tests/store_test_support.h"
#include "platform/testing/temp_home.h"

namespace {

TEST(Store, TransactionLeftWithoutCommitRollsBack) {
    testing_support::TempDir dir;
    store::Database db(dir.path() / "t.db");
    db.Exec("CREATE TABLE t(v INTEGER)");
    {
        store::Transaction tx(db);
        db.Prepare("INSERT INTO t VALUES(?)").Bind(1, 1).Run();
    }
    {
        store::Transaction tx(db);
        db.Prepare("INSERT INTO t VALUES(?)").Bind(1, 2).Run();
        tx.Commit();
    }
    auto count = db.Prepare("SELECT group_concat(v) FROM t");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Text(0), "2");
}

TEST(Store, FailedStatementRaisesWithTheEnginesText) {
    testing_support::TempDir dir;
    store::Database db(dir.path() / "t.db");
    try {
        db.Exec("SELECT * FROM missing");
        FAIL() << "no error";
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, store::kStoreError);
        // The engine's text is kept for the log, not shown as the description.
        EXPECT_NE(e.Detail.find("no such table"), std::string::npos) << e.Detail;
        EXPECT_EQ(e.Description.find("no such table"), std::string::npos) << e.Description;
        EXPECT_NE(e.Description.find("\"t.db\""), std::string::npos) << e.Description;
    }
}

// The description a user reads for each kind of failure, naming the database as its owner
// labels it; the engine's words stay in the detail.
TEST(Store, FailuresAreDescribedInTheUsersWords) {
    testing_support::TempDir dir;
    store::Database db(dir.path() / "t.db");
    db.SetLabel("the network \"Demo\"");
    db.Exec("CREATE TABLE t(name TEXT UNIQUE)");
    db.Prepare("INSERT INTO t VALUES('a')").Run();
    store::Database other(dir.path() / "t.db");
    sqlite3_busy_timeout(other.handle(), 0);
    store::Transaction held(other);

    struct Case {
        const char* what;
        std::function<void()> action;
        const char* words;
        const char* engine;
    };
    const std::vector<Case> cases{
        {"busy", [&] { store::Transaction tx(db); },
         "The network \"Demo\" is busy in another program; try again.", "locked"},
        {"unique", [&] { db.Prepare("INSERT INTO t VALUES('a')").Run(); },
         "The network \"Demo\" refused the change", "UNIQUE constraint failed"},
    };
    sqlite3_busy_timeout(db.handle(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "unique") held.Rollback();
        try {
            c.action();
            ADD_FAILURE() << "no error";
        } catch (const runtime::AutomationError& e) {
            EXPECT_EQ(e.Number, store::kStoreError);
            EXPECT_EQ(e.Description.rfind(c.words, 0), 0u) << e.Description;
            EXPECT_NE(e.Detail.find(c.engine), std::string::npos) << e.Detail;
        }
    }
}

TEST(Store, AConnectionNoticesItsFileWasReplacedOrRemoved) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "t.db";
    store::Database db(file);
    db.Exec("CREATE TABLE t(v)");
    EXPECT_FALSE(db.Replaced());
    std::filesystem::rename(file, dir.path() / "moved.db");
    EXPECT_TRUE(db.Replaced());
    {
        store::Database again(file);  // a new file at the same path
        again.Exec("CREATE TABLE u(v)");
    }
    EXPECT_TRUE(db.Replaced());
}

TEST(Store, TextAndBlobRoundTripWithNulBytes) {
    testing_support::TempDir dir;
    store::Database db(dir.path() / "t.db");
    db.Exec("CREATE TABLE t(s TEXT, b BLOB)");
    std::string text("a\0b", 3);
    db.Prepare("INSERT INTO t VALUES(?, ?)").Bind(1, text).BindBlob(2, {0, 255, 7}).Run();
    auto row = db.Prepare("SELECT s, b FROM t");
    ASSERT_TRUE(row.Step());
    EXPECT_EQ(row.Text(0), text);
    EXPECT_EQ(row.Blob(1), (std::vector<uint8_t>{0, 255, 7}));
}

TEST(Store, AHomeThatCannotBeAFolderRaisesAStoreError) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "file") << "x";
    const std::string saved = std::getenv("TORVA_HOME") ? std::getenv("TORVA_HOME") : "";
    for (auto home : {dir.path() / "file", dir.path() / "file" / "below"}) {
        SCOPED_TRACE(home);
        setenv("TORVA_HOME", home.c_str(), 1);
        try {
            store::TorvaHome();
            ADD_FAILURE() << "no error";
        } catch (const runtime::AutomationError& e) {
            EXPECT_EQ(e.Number, store::kStoreError);
            EXPECT_NE(e.Description.find(home.string()), std::string::npos) << e.Description;
        }
    }
    setenv("TORVA_HOME", saved.c_str(), 1);
}

using store_testing::FileBytes;
using store_testing::ShortBusyTimeout;

int64_t PragmaValue(store::Database& db, const std::string& pragma) {
    auto st = db.Prepare("PRAGMA " + pragma);
    return st.Step() ? st.Int(0) : -1;
}

TEST(Store, ConnectionsAreDurableSharedAndChecked) {
    testing_support::TempDir dir;
    store::Database db(dir.path() / "t.db");
    // A commit survives a power cut only with a flush of the log at every commit.
    EXPECT_EQ(PragmaValue(db, "synchronous"), 2) << "FULL";
    EXPECT_EQ(PragmaValue(db, "foreign_keys"), 1);
    auto mode = db.Prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.Step());
    EXPECT_EQ(mode.Text(0), "wal");
}

TEST(Store, AFileThatIsNotADatabaseIsRefusedAndLeftAsItWas) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "junk.db";
    std::ofstream(file, std::ios::binary) << std::string(5000, 'x');
    try {
        store::Database db(file);
        FAIL() << "opened";
    } catch (const runtime::AutomationError& e) {
        EXPECT_EQ(e.Number, store::kStoreError);
        EXPECT_NE(e.Description.find("is not a database"), std::string::npos) << e.Description;
        EXPECT_NE(e.Description.find("\"junk.db\""), std::string::npos) << e.Description;
        EXPECT_NE(e.Detail.find(file.string()), std::string::npos) << e.Detail;
    }
    EXPECT_EQ(FileBytes(file), std::string(5000, 'x'));
}

TEST(Store, ALockHeldLongerThanTheBusyTimeoutGivesAClearErrorAndChangesNothing) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "t.db";
    ShortBusyTimeout timeout;
    store::Database holder(file);
    holder.Exec("CREATE TABLE t(v INTEGER); INSERT INTO t VALUES(1)");
    store::Database db(file);
    store::Transaction held(holder);
    const auto started = std::chrono::steady_clock::now();
    for (const char* what : {"transaction", "statement"}) {
        SCOPED_TRACE(what);
        try {
            if (std::string(what) == "transaction") {
                store::Transaction tx(db);
            } else {
                db.Prepare("UPDATE t SET v = 2").Run();
            }
            ADD_FAILURE() << "not refused";
        } catch (const runtime::AutomationError& e) {
            EXPECT_EQ(e.Number, store::kStoreError);
            EXPECT_NE(e.Description.find("is busy in another program"), std::string::npos)
                << e.Description;
            EXPECT_NE(e.Description.find("\"t.db\""), std::string::npos) << e.Description;
            // The log tells a timeout set too short from a lock held for ever.
            EXPECT_NE(e.Detail.find("locked by another program for longer than"),
                      std::string::npos)
                << e.Detail;
        }
    }
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100))
        << "gave up before the busy timeout";
    held.Rollback();
    EXPECT_EQ(PragmaValue(db, "user_version"), 0);
    auto value = db.Prepare("SELECT group_concat(v) FROM t");
    ASSERT_TRUE(value.Step());
    EXPECT_EQ(value.Text(0), "1");
}

TEST(Store, CachedStatementsComeBackResetAndUnbound) {
    testing_support::TempDir dir;
    store::Database db(dir.path() / "t.db");
    db.Exec("CREATE TABLE t(k INTEGER, v TEXT); INSERT INTO t VALUES(1, 'a'), (2, 'b'), (3, NULL)");
    const std::string sql = "SELECT v FROM t WHERE k >= ? ORDER BY k";
    auto& first = db.Cached(sql);
    first.Bind(1, 1);
    ASSERT_TRUE(first.Step());
    EXPECT_EQ(first.Text(0), "a");
    // Left in the middle: the next user gets it from the start, without the old binding.
    auto& again = db.Cached(std::string(sql));
    EXPECT_EQ(&again, &first);
    EXPECT_FALSE(again.Step()) << "k >= NULL matches nothing";
    again.Reset();
    again.Bind(1, 2);
    ASSERT_TRUE(again.Step());
    EXPECT_EQ(again.Text(0), "b");
    again.Reset();
    // Another text is another statement, also when it shares its length and its ends.
    auto& other = db.Cached("SELECT v FROM t WHERE k <= ? ORDER BY k");
    EXPECT_NE(&other, &first);
    // A reset statement holds no read open: a write on another connection is seen.
    store::Database writer(dir.path() / "t.db");
    writer.Exec("UPDATE t SET v = 'changed' WHERE k = 2");
    auto& fresh = db.Cached(sql);
    fresh.Bind(1, 2);
    ASSERT_TRUE(fresh.Step());
    EXPECT_EQ(fresh.Text(0), "changed");
    fresh.Reset();
}

TEST(Store, AReadTransactionReadsOneSnapshotAndNestsInsideOthers) {
    testing_support::TempDir dir;
    store::Database db(dir.path() / "t.db");
    db.Exec("CREATE TABLE t(v INTEGER); INSERT INTO t VALUES(1)");
    store::Database writer(dir.path() / "t.db");
    auto read = [&] {
        auto& st = db.Cached("SELECT v FROM t");
        const int64_t v = st.Step() ? st.Int(0) : -1;
        st.Reset();
        return v;
    };
    {
        store::ReadTransaction snapshot(db);
        EXPECT_EQ(read(), 1);
        writer.Exec("UPDATE t SET v = 2");
        EXPECT_EQ(read(), 1) << "the set is read from one snapshot";
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(read(), 2);
    {
        store::Transaction tx(db);
        {
            store::ReadTransaction inside(db);  // does nothing inside a transaction
            db.Exec("UPDATE t SET v = 3");
        }
        EXPECT_TRUE(db.InTransaction());
        tx.Commit();
    }
    EXPECT_EQ(read(), 3);
}

}  // namespace
