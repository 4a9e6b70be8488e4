/*
 * Tests of the SQLite wrapper, each working on files in its own TempDir so no two tests share a
 * database. They check that a transaction left without Commit rolls back, and that a failed
 * statement raises kStoreError with the engine's text only in Detail and the database's name in
 * Description. They also check that busy and constraint failures are described in the user's
 * words, and that a connection notices when its file is moved or made again. The last two check
 * that text and blobs holding zero bytes come back whole, and that a home path that cannot be a
 * folder raises a store error.
 */
#include "platform/store/store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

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
    // group_concat joins every stored value into one text, so the single row reading "2" shows
    // that the uncommitted insert of 1 was rolled back and only the committed 2 is left.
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
        // No label was set, so the description names the database by its file name in quotes.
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
    // A second connection to the same file. The write transaction it holds from the next lines on
    // makes db's own BEGIN IMMEDIATE fail on the lock.
    store::Database other(dir.path() / "t.db");
    // With a zero busy timeout this connection gives up at once instead of waiting, so the test
    // never stalls on it.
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
    // db's timeout is set to 0 too, so the "busy" case fails immediately rather than after the
    // default 30 s wait.
    sqlite3_busy_timeout(db.handle(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases run in vector order, busy first. The held lock is released before the unique
        // case, so its insert reaches the UNIQUE constraint instead of failing as busy again.
        if (std::string(c.what) == "unique") held.Rollback();
        try {
            c.action();
            ADD_FAILURE() << "no error";
        } catch (const runtime::AutomationError& e) {
            EXPECT_EQ(e.Number, store::kStoreError);
            // rfind with position 0 checks that the description starts with the expected words.
            // The unique case gives only a prefix, so what follows it may vary.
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
    // The file still exists, but no longer at the path the connection opened, which counts as
    // replaced.
    std::filesystem::rename(file, dir.path() / "moved.db");
    EXPECT_TRUE(db.Replaced());
    {
        // A different file now sits at the original path, and Replaced still reports true because
        // it is not the file db opened.
        store::Database again(file);  // a new file at the same path
        again.Exec("CREATE TABLE u(v)");
    }
    EXPECT_TRUE(db.Replaced());
}

TEST(Store, TextAndBlobRoundTripWithNulBytes) {
    testing_support::TempDir dir;
    store::Database db(dir.path() / "t.db");
    db.Exec("CREATE TABLE t(s TEXT, b BLOB)");
    // Built with an explicit length so the zero byte in the middle is kept; the round trip then
    // shows that binding and reading text go by length, not by the first zero.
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
    // Saved here and set back at the end of the test, so later tests in the same process see the
    // home they started with.
    const std::string saved = std::getenv("TORVA_HOME") ? std::getenv("TORVA_HOME") : "";
    // Two homes: an existing regular file, and a path below that file, which cannot be made
    // because its parent is not a folder.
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

}  // namespace
